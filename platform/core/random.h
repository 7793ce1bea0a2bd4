// Uniform draws of our own over a standard engine.
//
// The engines of <random> (std::mt19937, std::minstd_rand) give the same numbers with every
// standard library; its distributions do not, so a seeded run would play differently when
// built with another toolchain. These draws use only the engine's raw output, so a seed and
// a replay give the same game everywhere.
#pragma once

#include <cstdint>

namespace eng {

/// Uniform in [0, n) (0 when n is 0), from a 32-bit engine (mt19937) or a narrower one
/// (minstd_rand); rejection keeps every value equally likely.
template <class Engine32>
uint32_t UniformBelow(Engine32& engine, uint32_t n) {
    if (n == 0) return 0;
    constexpr uint64_t kSpan = uint64_t(Engine32::max()) - uint64_t(Engine32::min()) + 1;
    static_assert(kSpan <= (uint64_t(1) << 32), "a 32-bit engine is expected");
    const uint64_t limit = kSpan - kSpan % n;  // the largest multiple of n the engine can reach
    for (;;) {
        const uint64_t raw = uint64_t(engine()) - uint64_t(Engine32::min());
        if (raw < limit) return static_cast<uint32_t>(raw % n);
    }
}

/// Uniform in [low, high): low when high <= low.
template <class Engine32>
int32_t UniformInt(Engine32& engine, int32_t low, int32_t highExclusive) {
    if (highExclusive <= low) return low;
    const auto span = static_cast<uint32_t>(int64_t(highExclusive) - int64_t(low));
    return static_cast<int32_t>(int64_t(low) + int64_t(UniformBelow(engine, span)));
}

/// Uniform in [low, high], both ends included, on a grid of 2^24 steps: low when high <= low.
template <class Engine32>
float UniformFloat(Engine32& engine, float low, float high) {
    if (!(high > low)) return low;
    constexpr uint32_t kSteps = (1u << 24) - 1;
    const double u = double(UniformBelow(engine, kSteps + 1)) / double(kSteps);  // 0 and 1 included
    const double v = double(low) + (double(high) - double(low)) * u;
    const auto f = static_cast<float>(v);
    return f < low ? low : f > high ? high : f;
}

}  // namespace eng
