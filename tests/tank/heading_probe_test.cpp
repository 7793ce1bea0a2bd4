// The turret's heading probe: worked out in the probe's parent frame, it must give the turret
// the very floats that setting the probe's world pose and reading it back gives, or the
// missions' reports drift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include "platform/kits/gun_laying.h"
#include "tests/support/test_world.h"

namespace {

using eng::Vec3;

// Each row sets up two identical turrets. One has its probe objects moved step by step through
// world-space setters and read back; the other goes through PlaceHeadingProbe, and both results
// are compared float for float.
struct ProbeCase {
    const char* name;
    Vec3 turretAt;
    Vec3 turretEuler;  ///< degrees
    Vec3 turretScale;
    Vec3 target;
};

// The rows mix negative coordinates, tilt, roll and uneven scale. In the last one the target
// shares the turret's x and z, so only the tilt and the base's offset leave any sideways distance
// to aim along.
const ProbeCase kCases[] = {
    {"level turret, target ahead and right", {10, 2, -5}, {0, 0, 0}, {1, 1, 1}, {40, 3, 25}},
    {"tilted turret, target behind", {-3.3f, 7.1f, 12.9f}, {8, 137, -5}, {1, 1, 1}, {-60.7f, 1.2f, -80.4f}},
    {"scaled, rolled turret, target below", {100.25f, 0.5f, -42}, {-3, -71.5f, 12}, {1.3f, 0.8f, 2.1f},
     {90, -4, -30.5f}},
    {"steep turret, target high above", {5, 1, 5}, {2, 45, 1}, {1, 1, 1}, {5, 20, 5}},
};

// GoogleTest finds this through the argument's namespace, so it must stay beside ProbeCase.
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class HeadingProbeTest : public ::testing::TestWithParam<ProbeCase> {
protected:
    struct Turret {
        eng::GameObject* turret;
        eng::GameObject* base;
        eng::GameObject* gyro;
        eng::GameObject* hGyro;
    };
    // The base is offset so that the turret's scale and rotation affect its world position: a
    // scale of {1.3, 0.8, 2.1} turns {0, 0.3, -0.2} into {0, 0.24, -0.42} before rotation.
    Turret Build(const ProbeCase& c) {
        eng::GameObject* turret = engine.CreateObject("Turret");
        turret->transform().SetLocalScale(c.turretScale);
        turret->transform().SetPose(c.turretAt, eng::Euler(c.turretEuler));
        eng::GameObject* base = engine.CreateObject("gyroBase", turret);
        base->transform().SetLocalPosition({0, 0.3f, -0.2f});
        return {turret, base, engine.CreateObject("gyro", turret), engine.CreateObject("h_Gyro", turret)};
    }

    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
};

TEST_P(HeadingProbeTest, TurnsTheTurretAsAWorldPoseSetAndReadBackWould) {
    const ProbeCase& c = GetParam();
    // The rate is in radians per second, so one frame may turn at most 3 / 60 = 0.05.
    const float rate = 3, dt = 1.0f / 60;

    // The probe moved the long way: world position, look-at, world pose, all read back.
    Turret byHand = Build(c);
    const Vec3 up = byHand.turret->transform().up();
    const eng::Transform& t = byHand.turret->transform();
    Vec3 base = byHand.base->transform().position();
    Vec3 toTarget = c.target - base;
    // The target's height above the base along the turret's up. In the first row the base is at y
    // 2.3 and the target at 3, giving 0.7. A dot product would be equal on paper but could round
    // differently, and the checks below allow no difference.
    float height = eng::Length(toTarget) * std::cos(eng::AngleBetween(up, toTarget) * eng::kDegToRad);
    // Level with the target along up, the gyro looks within the turret's own plane, so its forward
    // holds heading and no elevation.
    byHand.gyro->transform().SetPosition(base + up * height);
    byHand.gyro->transform().LookAt(c.target, up);
    byHand.hGyro->transform().SetPose(base, byHand.gyro->transform().rotation());
    const Vec3 wantForward = byHand.gyro->transform().forward();
    // The first row is about 45 degrees or 0.78 radians off, so its step is capped at 0.05.
    float wantStep = std::min(rate * dt, eng::AngleBetween(t.forward(), wantForward) * eng::kDegToRad);

    Turret probed = Build(c);
    bool aimed = false;
    eng::HeadingProbe probe =
        eng::PlaceHeadingProbe(probed.turret->transform(), probed.base->transform(), probed.gyro->transform(),
                               probed.hGyro->transform(), c.target, up, rate, dt, aimed);

    // Exact on purpose: a tolerance would hide the last-bit differences that this test is for.
    EXPECT_EQ(probe.forward.x, wantForward.x);
    EXPECT_EQ(probe.forward.y, wantForward.y);
    EXPECT_EQ(probe.forward.z, wantForward.z);
    EXPECT_EQ(probe.step, wantStep);
    for (const auto& [got, want] : {std::pair{probed.gyro, byHand.gyro}, std::pair{probed.hGyro, byHand.hGyro}}) {
        EXPECT_EQ(got->transform().localPosition(), want->transform().localPosition()) << got->name();
        EXPECT_EQ(got->transform().localRotation(), want->transform().localRotation()) << got->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, HeadingProbeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ProbeCase>& tested) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // spaces and commas are dropped. Names must still differ once
                             // stripped.
                             for (const char* ch = tested.param.name; *ch; ++ch)
                                 if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
                             return name;
                         });

}  // namespace
