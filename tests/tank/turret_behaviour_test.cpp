// The player's turret: aiming through the crosshair, the barrel's pitch window, the lock-on
// flag, the fire command, and standing still while paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "state/main_game_info.h"
#include "tank/turret_behaviour.h"
#include "tests/support/test_world.h"

namespace {

using eng::Vec3;
using GlobalInfo::MainGameInfo;

/// Stands in for a shell or a muzzle flash: remembers the SetFlag it was sent.
class SpawnProbe : public eng::Behaviour {
public:
    ENG_COMPONENT(SpawnProbe)
    static void Describe(eng::ClassBuilder<SpawnProbe>& c) {
        c.Field("flags", &SpawnProbe::flags);
        c.Receiver("SetFlag", &SpawnProbe::SetFlag);
    }
    // Counts the SetFlag messages received, so 0 tells "never sent" apart from "sent false".
    int32_t flags = 0;
    bool lastFlag = false;
    void SetFlag(bool v) {
        ++flags;
        lastFlag = v;
    }
};

// A turret with its barrel, muzzle and gyro helpers, and a main camera at the turret's own
// position. Tests turn the camera to choose the aim, run frames, then read the turret and the
// static MainGameInfo. That state outlives a test, so it is reset both before and after each one.
class TurretTest : public ::testing::Test {
protected:
    TurretTest() {
        MainGameInfo::ResetForTests();
        world.AddScreen();  // 1280 × 720, no GPU
        MainGameInfo::crossHair_Pos = {640, 360};  // screen centre: the aim ray is the camera's forward axis

        camera = engine.CreateObject("Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition(kTurretAt);
        camera->AddComponent<eng::Camera>();

        eng::GameObject* turretObject = engine.CreateObject("Turret");
        turretObject->transform().SetPosition(kTurretAt);
        eng::GameObject* canon = engine.CreateObject("canon", turretObject);
        // With the turret level, the muzzle is at (0, 1.4, 3.8): 0.4 above the crosshair ray,
        // which leaves from y = 1. The test of the gun's line depends on this gap.
        canon->transform().SetLocalPosition({0, 0.4f, 0.8f});
        eng::GameObject* muzzle = engine.CreateObject("canonSP", canon);
        muzzle->transform().SetLocalPosition({0, 0, 3});
        turret = turretObject->AddComponent<TurretBehaviour>();
        turret->canon = canon;
        turret->canonSP = muzzle;
        turret->gyroBase = engine.CreateObject("gyroBase", turretObject);
        turret->gyro = engine.CreateObject("gyro", turretObject);
        turret->h_Gyro = engine.CreateObject("h_Gyro", turretObject);
        turret->tankShootFlame = Template("Flash");
        turret->bullet = Template("Shell");
    }
    ~TurretTest() override { MainGameInfo::ResetForTests(); }

    // The engine takes ownership of the template, so the plain pointer is fetched before the move.
    // Templates are not found by engine.Find; only spawned copies are, which lets tests look for
    // "Shell" to see whether a shot was fired.
    eng::GameObject* Template(const char* name) {
        auto t = std::make_unique<eng::GameObject>(engine, name);
        t->AddComponent<SpawnProbe>();
        eng::GameObject* raw = t.get();
        engine.AddTemplate(std::move(t));
        return raw;
    }
    void LookAlong(float pitch, float yaw) { camera->transform().SetRotation(eng::Euler(pitch, yaw, 0)); }
    void AddBox(const char* tag, Vec3 at) {
        eng::GameObject* box = engine.CreateObject(tag);
        box->SetTag(tag);
        box->transform().SetPosition(at);
        // An edge of 2 puts the near face one unit in front of the given centre.
        box->AddComponent<eng::BoxCollider>()->size = Vec3(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02f);
    }
    // Measured from the turret's up axis: 90 is level, less points up, more points down.
    float BarrelAngle() const {
        return eng::AngleBetween(turret->transform().up(), turret->canonSP->transform().forward());
    }

    static inline const Vec3 kTurretAt{0, 1, 0};
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::PhysicsWorld* physics = &world.physics;
    eng::GameObject* camera = nullptr;
    TurretBehaviour* turret = nullptr;
};

struct PitchCase {
    float cameraPitch;    // degrees, negative looks up
    float barrelAngle;    // expected degrees between the turret's up axis and the muzzle
};

void PrintTo(const PitchCase& c, std::ostream* os) { *os << "camera pitch " << c.cameraPitch; }

class TurretPitchTest : public TurretTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(TurretPitchTest, BarrelSettlesInsideThePitchWindow) {
    LookAlong(GetParam().cameraPitch, 0);
    // 500 frames are 10 s, time enough for the barrel to come to rest. A camera pitch of -45 asks
    // for 45° from the up axis and stops at 70; -10 asks for 80 and gets it; 30 asks for 120 and
    // stops at 100.
    Frames(500);
    EXPECT_NEAR(BarrelAngle(), GetParam().barrelAngle, 0.5f);
    EXPECT_NEAR(eng::AngleBetween(turret->transform().forward(), eng::kVecForward), 0, 0.5f);  // no yaw wanted
}

INSTANTIATE_TEST_SUITE_P(Window, TurretPitchTest,
                         ::testing::Values(PitchCase{-45, 70},  // far above: 20° up at most
                                           PitchCase{-10, 80},  // inside the window: follows the aim
                                           PitchCase{30, 100}));  // far below: 10° down at most

TEST_F(TurretTest, TurretYawsTowardsTheCrosshairOnEitherSide) {
    for (float yaw : {60.0f, -75.0f}) {
        // Back to facing forward, so that the second case is a turn of its own to the left and not
        // a swing back from 60°.
        turret->transform().SetLocalRotation(eng::QuatIdentity());
        LookAlong(0, yaw);
        Frames(500);
        EXPECT_NEAR(eng::SignedAngle(eng::kVecForward, turret->transform().forward(), eng::kVecUp), yaw, 0.5f);
        EXPECT_TRUE(turret->h_Aimed);
        EXPECT_TRUE(turret->v_Aimed);
    }
}

TEST_F(TurretTest, AimReadyOnlyOnceBothAimsAreReachedOnALockOnTag) {
    AddBox("EnemyTank", {30.5f, 1, 0});  // near face 29.5 units off, clear of rounding at a whole unit
    LookAlong(0, 90);
    Frames(1);
    EXPECT_FALSE(turret->h_Aimed);  // still facing forward, 90° off
    EXPECT_FALSE(MainGameInfo::aimReady);
    // The near face is 29.5 away and the readout is a whole number with the fraction dropped. It
    // is already right on the first frame, while the turret still faces away, so it follows the
    // crosshair and not the barrel.
    EXPECT_EQ(MainGameInfo::distanceToTarget, 29);  // the box's near face, measured from the turret

    Frames(500);
    EXPECT_TRUE(turret->h_Aimed && turret->v_Aimed);
    EXPECT_TRUE(MainGameInfo::aimReady);
}

TEST_F(TurretTest, NoLockWhileSomethingStandsInTheGunsLine) {
    AddBox("EnemyTank", {0, 1, 30});
    // A slab that the crosshair ray (at the turret's height) passes under but the gun's line,
    // coming down from the muzzle 0.4 higher, meets.
    eng::GameObject* slab = engine.CreateObject("Slab");
    // The slab spans y 1.25 to 1.45. The gun's line falls from 1.4 at z = 3.8 to 1 at the enemy's
    // face at z = 29, so at z = 10 it is at about 1.3 and hits the slab, while the crosshair ray
    // at y = 1 reaches the enemy.
    slab->transform().SetPosition({0, 1.35f, 10});
    slab->AddComponent<eng::BoxCollider>()->size = Vec3(3, 0.2f, 0.5f);
    Frames(500);
    // Both aims are reached, so it is the blocked line alone that withholds the lock.
    EXPECT_TRUE(turret->h_Aimed && turret->v_Aimed);
    EXPECT_FALSE(MainGameInfo::aimReady);

    engine.Destroy(slab);
    // A destroyed object goes at the end of the frame, so the second frame is the first with a
    // clear line.
    Frames(2);
    EXPECT_TRUE(MainGameInfo::aimReady);
}

TEST_F(TurretTest, TheLockLooksAlongTheGunsLineFarPastTheCrosshairsTarget) {
    // The crosshair looks steeply down on a tank close by; the barrel stops 10° below level, so
    // its line passes over that tank and meets a bunker's wall much farther on.
    AddBox("EnemyTank", {0, -4, 8.66f});
    eng::GameObject* wall = engine.CreateObject("Wall");
    wall->SetTag("Bunker");
    wall->transform().SetPosition({0, 0, 40});
    wall->AddComponent<eng::BoxCollider>()->size = Vec3(20, 40, 2);
    LookAlong(30, 0);
    Frames(500);
    ASSERT_TRUE(turret->rayHit());
    EXPECT_LT(MainGameInfo::distanceToTarget, 15);  // the tank under the crosshair
    EXPECT_TRUE(turret->h_Aimed && turret->v_Aimed);
    EXPECT_TRUE(MainGameInfo::aimReady);
}

TEST_F(TurretTest, AimReadyIsFalseOverTerrainAndKeptOverNothing) {
    AddBox("EnemyTank", {0, 1, 30});
    AddBox("Terrain", {0, 1, -30});
    Frames(2);
    ASSERT_TRUE(MainGameInfo::aimReady);  // facing the enemy from the start

    LookAlong(0, 90);  // empty sky on the right: the last answer stays
    Frames(300);
    EXPECT_TRUE(MainGameInfo::aimReady);
    // With nothing under the crosshair, the readout lies between 500 and 999, far from the 29
    // units to either box.
    EXPECT_GE(MainGameInfo::distanceToTarget, 500);
    EXPECT_LE(MainGameInfo::distanceToTarget, 999);

    LookAlong(0, 180);  // terrain behind
    Frames(500);
    EXPECT_TRUE(turret->h_Aimed && turret->v_Aimed);
    EXPECT_FALSE(MainGameInfo::aimReady);
}

TEST_F(TurretTest, OnShotSpawnsFlashThenPlayerShellAtTheMuzzle) {
    LookAlong(-10, 30);
    // The turret may still be turning after 0.4 s. That does not matter, as the spawned objects
    // are compared with the muzzle's pose at the moment of the shot and no frame runs in between.
    Frames(20);
    turret->gameObject().SendMessage("OnShot");

    eng::GameObject* flash = engine.Find("Flash");
    eng::GameObject* shell = engine.Find("Shell");
    ASSERT_TRUE(flash && shell);
    const eng::Transform& muzzle = turret->canonSP->transform();
    for (eng::GameObject* spawned : {flash, shell}) {
        EXPECT_NEAR(eng::Distance(spawned->transform().position(), muzzle.position()), 0, 1e-4f);
        EXPECT_NEAR(eng::AngleBetween(spawned->transform().rotation(), muzzle.rotation()), 0, 0.05f);
    }
    // The shell is told true exactly once, which marks it as the player's; the flash gets no
    // message.
    EXPECT_EQ(shell->GetComponent<SpawnProbe>()->flags, 1);
    EXPECT_TRUE(shell->GetComponent<SpawnProbe>()->lastFlag);
    EXPECT_EQ(flash->GetComponent<SpawnProbe>()->flags, 0);
}

TEST_F(TurretTest, PatriotModeNeitherAimsNorFires) {
    MainGameInfo::patriotFlag = true;
    LookAlong(0, 60);
    Frames(50);
    turret->gameObject().SendMessage("OnShot");
    EXPECT_EQ(engine.Find("Shell"), nullptr);
    // The camera looked 60° aside for a second, so a turret that still aimed would have turned.
    EXPECT_NEAR(eng::AngleBetween(turret->transform().forward(), eng::kVecForward), 0, 1e-3f);
}

TEST_F(TurretTest, PausedTurretDoesNotAimButStillFires) {
    AddBox("EnemyTank", {30, 1, 0});
    Frames(1);
    // Paused after one normal frame. The values set next are markers: a distance cannot be -1, and
    // the crosshair is then turned onto the enemy, so a turret that still aimed would overwrite
    // them.
    MainGameInfo::pauseFlag = true;
    MainGameInfo::distanceToTarget = -1;
    MainGameInfo::aimReady = false;
    LookAlong(0, 90);
    Frames(100);

    EXPECT_NEAR(eng::AngleBetween(turret->transform().forward(), eng::kVecForward), 0, 1e-3f);
    EXPECT_EQ(MainGameInfo::distanceToTarget, -1);
    EXPECT_FALSE(MainGameInfo::aimReady);

    turret->gameObject().SendMessage("OnShot");
    ASSERT_NE(engine.Find("Shell"), nullptr);
    EXPECT_TRUE(engine.Find("Shell")->GetComponent<SpawnProbe>()->lastFlag);
}

TEST_F(TurretTest, MissingPartsAreReportedOnceAndNothingMoves) {
    // Taken away before the first frame, so the component finds the gap when it starts working.
    turret->gyro = nullptr;
    LookAlong(0, 60);
    Frames(10);
    const auto& lines = engine.log().Captured();
    // The report names the needed parts as a list, canon and canonSP included, though only gyro is
    // gone. One line after ten frames shows that it is not repeated.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("TurretBehaviour on Turret: canon, canonSP, gyro") !=
                                                              std::string::npos; }),
              1);
    EXPECT_NEAR(eng::AngleBetween(turret->transform().forward(), eng::kVecForward), 0, 1e-3f);
}

}  // namespace
