// The lane arithmetic gives Bullet's own results to the bit, on values whose sums round
// differently in a different order.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/physics/bullet_lanes.h"

namespace {

using eng::detail::Compose;
using eng::detail::Cross;
using eng::detail::Dot;
using eng::detail::DotSum;
using eng::detail::Times;
using eng::detail::ToLanes;

// With the first two vectors, (1e8 - 1e8) + 1 is 1, but 1e8 + (-1e8 + 1) is 0, since floats of
// that size are 8 apart. The negative zero makes signs of zero count too.
const btVector3 kVectors[] = {
    {1e8f, -1e8f, 1.0f},  // the order of a sum decides whether the 1 survives
    {1.0f, 1.0f, 1.0f},
    {0.1f, 0.2f, 0.3f},
    {-3.75f, 1e-7f, 2.5e3f},
    {1.0f / 3.0f, -2.0f / 7.0f, 5.0f / 11.0f},
    {-0.0f, 7.0e-3f, -9.1e5f},
};

// Compares bytes, since == would call 0 and -0 equal and would call a NaN unequal to itself.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Checks all four stored floats, so the unused fourth lane must match Bullet's as well.
void ExpectSame(const btVector3& ours, const btVector3& bullets) {
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameBits(ours.m_floats[i], bullets.m_floats[i])) << "lane " << i;
}

TEST(BulletLanes, GiveBulletsOwnResultsToTheBit) {
    for (const btVector3& a : kVectors)
        for (const btVector3& b : kVectors) {
            EXPECT_TRUE(SameBits(Dot(a, b), a.dot(b)));
            ExpectSame(Cross(a, b), a.cross(b));
            for (const btVector3& c : kVectors) {
                EXPECT_TRUE(SameBits(DotSum(ToLanes(a), ToLanes(b), ToLanes(c), ToLanes(b)), a.dot(b) + c.dot(b)));
                // These matrices are seldom rotations, so the lane code cannot pass by relying on
                // orthonormal rows.
                const btMatrix3x3 m(a.x(), a.y(), a.z(), b.x(), b.y(), b.z(), c.x(), c.y(), c.z());
                ExpectSame(Times(m, b), m * b);
                const btTransform t(m, a), u(btMatrix3x3(c.x(), a.y(), b.z(), b.x(), c.y(), a.z(), a.x(), b.y(), c.z()), c);
                const btTransform ours = Compose(t, u), bullets = t * u;
                for (int row = 0; row < 3; ++row) ExpectSame(ours.getBasis()[row], bullets.getBasis()[row]);
                ExpectSame(ours.getOrigin(), bullets.getOrigin());
            }
        }
}

}  // namespace
