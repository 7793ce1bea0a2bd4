// Our uniform draws: the same numbers from a seed with any standard library, in range.
#include "platform/core/random.h"

#include <array>
#include <random>

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace {

// std::mt19937's output is fixed by the standard; these values follow from it alone, so a
// replay recorded with one toolchain plays the same with another.
TEST(Random, ASeedGivesTheSameDrawsEverywhere) {
    std::mt19937 rng(12345);
    std::array<int32_t, 5> ints{};
    for (auto& v : ints) v = eng::UniformInt(rng, -3, 7);
    EXPECT_EQ(ints, (std::array<int32_t, 5>{-3, -2, 2, 0, 1}));
    EXPECT_FLOAT_EQ(eng::UniformFloat(rng, -1.0f, 2.0f), -0.464706689f);
    EXPECT_FLOAT_EQ(eng::UniformFloat(rng, -1.0f, 2.0f), 0.102294631f);

    eng::Engine a, b;
    a.Seed(99);
    b.Seed(99);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.RandomRange(0, 1000), b.RandomRange(0, 1000));
}

TEST(Random, IntegerDrawsCoverTheHalfOpenRangeEvenly) {
    std::mt19937 rng(7);
    std::array<int, 3> seen{};
    for (int i = 0; i < 30000; ++i) {
        int32_t v = eng::UniformInt(rng, 0, 3);  // the rate pop-up's draw from {0, 1, 2}
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[static_cast<size_t>(v)];
    }
    for (int n : seen) EXPECT_NEAR(n, 10000, 400);
    EXPECT_EQ(eng::UniformInt(rng, 5, 5), 5);
    EXPECT_EQ(eng::UniformInt(rng, 5, 2), 5);
    int32_t wide = eng::UniformInt(rng, INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, RealDrawsStayInTheClosedRange) {
    std::mt19937 rng(3);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = eng::UniformFloat(rng, -2.5f, 4.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 4.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 20000, 0.75, 0.05);
    EXPECT_EQ(eng::UniformFloat(rng, 1.0f, 1.0f), 1.0f);
}

}  // namespace
