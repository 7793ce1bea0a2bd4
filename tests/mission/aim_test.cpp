// Aiming with the shipped camera rig: a tank-sized target put under the crosshair at 20, 50, 100
// and 150 m is hit where the crosshair shows it, and its blast damages it, on a desktop screen, on
// a landscape phone and on a phone held upright (where the rig backs the camera off).
#include <cmath>

#include "scene_fixture.h"

#include "mission/mission_stats.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "tank/camera_move.h"
#include "tank/player_controls.h"
#include "tank/shell_behaviour.h"
#include "tank/turret_behaviour.h"

using GlobalInfo::MainGameInfo;

namespace {

class HitProbe : public eng::Behaviour {
public:
    ENG_COMPONENT(HitProbe)
    static void Describe(eng::ClassBuilder<HitProbe>& c) { c.Receiver("OnDamage", &HitProbe::OnDamage); }
    float taken = 0;
    void OnDamage(float amount) { taken += amount; }
};

class ShippedAim : public ShippedScenes {
protected:
    explicit ShippedAim(eng::RenderModuleDef screen = {}) : ShippedScenes(screen) {}

    void SetUp() override {
        engine.registry().Register<HitProbe>();
        Load("MainMission");
        Tap("Canvas/Briefing/StartButton");
        Run(1);
        enemies = Handler()->mission_Levels[0].get();
        ASSERT_TRUE(enemies);
        for (auto& enemy : enemies->children()) engine.Destroy(enemy.get());  // targets take their place
        engine.CreateObject("Placeholder", enemies);  // keeps the mission from being cleared
        camera = eng::Camera::main(engine);
        ASSERT_TRUE(camera);
        orbit = camera->gameObject().GetComponent<CameraMove>();
        controls = engine.FindObjectOfType<PlayerControls>();
        tank = Handler()->MainPlayer();
        ASSERT_TRUE(orbit && controls && tank);
        MainGameInfo::health = 1e6f;  // nothing shoots back, but no test should end on a stray hit
    }

    /// A tank-sized box on the ground `distance` m straight ahead of the player's tank.
    eng::GameObject* TargetAhead(float distance) {
        eng::Vec3 forward = tank->transform().forward();
        forward.y = 0;
        forward = eng::Normalized(forward);
        eng::Vec3 at = tank->transform().position() + forward * distance;
        eng::RaycastHit ground;
        EXPECT_TRUE(world.physics.Raycast(at + eng::Vec3(0, 50, 0), eng::Vec3(0, -1, 0), ground));
        auto* o = engine.CreateObject("Target", enemies);
        o->SetTag("EnemyTank");
        o->transform().SetPosition(ground.point + eng::Vec3(0, 1.1f, 0));
        o->transform().SetRotation(tank->transform().rotation());
        o->AddComponent<eng::BoxCollider>()->size = {2.6f, 2.2f, 4.2f};
        o->AddComponent<HitProbe>();
        return o;
    }

    eng::Ray CrosshairRay() const {
        float height = static_cast<float>(eng::ScreenHeight(engine));
        return camera->ScreenPointToRay({MainGameInfo::crossHair_Pos.x, height - MainGameInfo::crossHair_Pos.y, 0});
    }

    /// Turns the orbit camera until the crosshair ray meets `point` (yaw and pitch by bisection).
    void PutCrosshairOn(eng::Vec3 point) {
        for (int i = 0; i < 40; ++i) {
            eng::Ray r = CrosshairRay();
            eng::Vec3 want = eng::Normalized(point - r.origin);
            float yawError = glm::degrees(std::atan2(want.x, want.z) - std::atan2(r.direction.x, r.direction.z));
            float pitchError = glm::degrees(std::asin(r.direction.y) - std::asin(want.y));
            orbit->x += yawError;
            orbit->y += pitchError * 0.8f;
            Frame();
            if (std::abs(yawError) < 0.01f && std::abs(pitchError) < 0.01f) break;
        }
    }

    /// Fires once and follows the shell; returns where it last was before it burst.
    eng::Vec3 FireAndTrack() {
        controls->Fire();
        eng::Vec3 last(0);
        for (int i = 0; i < 600; ++i) {
            Frame();
            auto* shell = engine.FindObjectOfType<ShellBehaviour>();
            if (!shell) break;
            last = shell->transform().position();
        }
        return last;
    }

    eng::GameObject* enemies = nullptr;
    eng::Camera* camera = nullptr;
    CameraMove* orbit = nullptr;
    PlayerControls* controls = nullptr;
    eng::GameObject* tank = nullptr;

    void ShellsLandUnderTheCrosshairAndTheirBlastDamagesTheTarget();
};

eng::RenderModuleDef Screen(int width, int height) {
    eng::RenderModuleDef screen;
    screen.width = width;
    screen.height = height;
    return screen;
}

class ShippedAimOnAPortraitPhone : public ShippedAim {
protected:
    ShippedAimOnAPortraitPhone() : ShippedAim(Screen(412, 915)) {}
};

class ShippedAimOnALandscapePhone : public ShippedAim {
protected:
    ShippedAimOnALandscapePhone() : ShippedAim(Screen(915, 412)) {}
};

void ShippedAim::ShellsLandUnderTheCrosshairAndTheirBlastDamagesTheTarget() {
    constexpr float kHalfTankWidth = 1.25f;
    for (float distance : {20.0f, 50.0f, 100.0f, 150.0f}) {
        SCOPED_TRACE(testing::Message() << "target " << distance << " m ahead");
        eng::GameObject* target = TargetAhead(distance);
        Frame();
        PutCrosshairOn(target->transform().position());
        eng::RaycastHit shown;
        eng::Ray ray = CrosshairRay();
        ASSERT_TRUE(world.physics.Raycast(ray.origin, ray.direction, shown));
        ASSERT_EQ(shown.collider->gameObject().name(), "Target");
        Run(1.5);  // the turret lays the gun
        EXPECT_TRUE(MainGameInfo::aimReady) << "a shot now would hit: the HUD shows the lock";

        eng::Vec3 burst = FireAndTrack();
        // The shell covers 0.4 m a step, so its last position is that close to where it struck.
        EXPECT_LT(eng::Distance(burst, shown.point), kHalfTankWidth);
        EXPECT_GT(target->GetComponent<HitProbe>()->taken, 0);
        engine.Destroy(target);
        Run(1.2);  // reload
    }
    auto* stats = engine.FindObjectOfType<MissionStats>();
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->shots(), 4);
    EXPECT_EQ(stats->hits(), 4) << "every shell reached an enemy: 100 % for the end panel";
}

TEST_F(ShippedAim, ShellsLandUnderTheCrosshairAndTheirBlastDamagesTheTarget) {
    ShellsLandUnderTheCrosshairAndTheirBlastDamagesTheTarget();
}

TEST_F(ShippedAimOnAPortraitPhone, ShellsLandUnderTheCrosshairAndTheirBlastDamagesTheTarget) {
    ShellsLandUnderTheCrosshairAndTheirBlastDamagesTheTarget();
}

TEST_F(ShippedAimOnALandscapePhone, ShellsLandUnderTheCrosshairAndTheirBlastDamagesTheTarget) {
    ShellsLandUnderTheCrosshairAndTheirBlastDamagesTheTarget();
}

}  // namespace
