/*
 * Checks the flag drawn over an enemy by running real frames and reading back the recorded GUI
 * commands. Each test builds its own tank, and two of them a camera, which EnemyFlags has to find
 * for itself because no test hands it over. The expected rectangle comes from the camera's own
 * projection, or from the screen centre when the enemy is straight ahead.
 */
#include "mission/enemy_flags.h"
#include "platform/render/camera.h"
#include "tests/mission/hud_fixture.h"

namespace {

class EnemyFlagsTest : public HudFixture {};

TEST_F(EnemyFlagsTest, AMarkerOverEnemiesNearTheMiddleOfTheView) {
    auto* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    auto* enemy = engine.CreateObject("Tank");
    auto* flags = enemy->AddComponent<EnemyFlags>();
    flags->FlagBar = "flag";

    struct Case {
        const char* where;
        eng::Vec3 position;
        bool drawn;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, true},
        {"45 degrees to the right", {10, 0, 10}, true},
        {"46 degrees to the right", {10.36f, 0, 10}, false},
        {"exactly to the side", {10, 0, 0}, false},
        {"behind", {0, 0, -10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        enemy->transform().SetPosition(c.position);
        engine.Tick(0.02f);
        const auto& drawn = ui->gui().recorded();
        // The recording holds the last frame's commands alone, which is why a drawn case followed
        // by another still counts 1 and not 2.
        ASSERT_EQ(drawn.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        EXPECT_EQ(drawn[0].texture, "flag");
        eng::Vec3 p = cam->GetComponent<eng::Camera>()->WorldToScreenPoint(c.position);
        // Screen points count y from the bottom and GUI rectangles from the top, hence 720 - p.y:
        // for the enemy straight ahead 720 - 360 - 55 = 305.
        EXPECT_EQ(drawn[0].rect, (eng::Rect{p.x - 50, 720 - p.y - 55, 30, 20}));
    }
}

TEST_F(EnemyFlagsTest, StraightAheadTheMarkerIs50LeftAnd55AboveTheScreenCentre) {
    auto* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    cam->transform().SetPose({5, 2, 0}, eng::Euler(0, 90, 0));  // looking along +x
    auto* enemy = engine.CreateObject("Tank");
    enemy->AddComponent<EnemyFlags>()->FlagBar = "flag";
    enemy->transform().SetPosition({25, 2, 0});
    engine.Tick(0.02f);
    ASSERT_EQ(ui->gui().recorded().size(), 1u);
    eng::Rect r = ui->gui().recorded()[0].rect;
    EXPECT_NEAR(r.x, 640 - 50, 1e-3);
    EXPECT_NEAR(r.y, 360 - 55, 1e-3);
}

TEST_F(EnemyFlagsTest, NoCameraNoMarker) {
    engine.CreateObject("Tank")->AddComponent<EnemyFlags>()->FlagBar = "flag";
    engine.Tick(0.02f);
    EXPECT_TRUE(ui->gui().recorded().empty());
}

}  // namespace
