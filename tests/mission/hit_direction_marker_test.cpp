// The hit-direction mark: it points to the shooter in the player's view, fades out, renews a
// mark from the same side and keeps to four.
#include <gtest/gtest.h>

#include <cmath>

#include "hud_fixture.h"

#include "mission/hit_direction_marker.h"
#include "platform/render/camera.h"

namespace {

struct DirectionCase {
    float bearing;      // compass degrees from the tank to the shooter
    eng::Vec3 view;     // where the camera looks
    eng::Vec2 onScreen; // x right, y down
};

void PrintTo(const DirectionCase& c, std::ostream* os) {
    *os << "shooter at " << c.bearing << ", view (" << c.view.x << ", " << c.view.z << ")";
}

class HitDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(HitDirectionTest, PointsAtTheShooterInTheView) {
    const DirectionCase& c = GetParam();
    const eng::Vec2 d = HitDirectionMarker::ScreenDirection(c.bearing, c.view);
    EXPECT_NEAR(d.x, c.onScreen.x, 1e-4f);
    EXPECT_NEAR(d.y, c.onScreen.y, 1e-4f);
}

const float kDiag = 0.70710678f;
INSTANTIATE_TEST_SUITE_P(
    Bearings, HitDirectionTest,
    ::testing::Values(DirectionCase{0, {0, 0, 1}, {0, -1}},          // ahead: up
                      DirectionCase{90, {0, 0, 1}, {1, 0}},          // to the right
                      DirectionCase{180, {0, 0, 1}, {0, 1}},         // behind: down
                      DirectionCase{-90, {0, 0, 1}, {-1, 0}},        // to the left
                      DirectionCase{0, {1, -0.4f, 0}, {-1, 0}},      // looking east, shot from the north: left
                      DirectionCase{90, {1, 0.2f, 0}, {0, -1}},      // looking east, shot from the east: ahead
                      DirectionCase{45, {0, 0, -1}, {-kDiag, kDiag}}, // looking south, from the north-east
                      DirectionCase{-135, {0, 0, 1}, {-kDiag, kDiag}}));

struct KeepClearCase {
    const char* name;
    eng::Vec2 direction;  // of the shooter on screen
    bool moves;           // the mark has to step out
};

TEST(HitDirectionMarkerTest, AMarkStaysOffTheLockLabelAboveTheCrosshair) {
    // TARGET LOCKED as a landscape phone shows it: 16 px tall, 29 px above the crosshair
    const eng::Vec2 centre(457, 165);
    const eng::Rect locked{392, 120, 130, 16};
    const float inner = 40;  // where a mark would start without the label
    const KeepClearCase cases[] = {{"ahead", {0, -1}, true},
                                   {"ahead, a little left", {-0.3f, -0.954f}, true},
                                   {"behind", {0, 1}, false},
                                   {"right", {1, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float r = HitDirectionMarker::ClearRadius(centre, c.direction, inner, 1.0f, locked);
        if (!c.moves) {
            EXPECT_EQ(r, inner);
            continue;
        }
        EXPECT_GT(r, inner);
        // every point of the band, from its inner edge across its whole width, lies above the label
        const eng::Vec2 side(-c.direction.y, c.direction.x);
        for (float degrees = -20; degrees <= 20; degrees += 1) {
            const float a = degrees * eng::kDegToRad;
            const eng::Vec2 p = centre + (c.direction * std::cos(a) + side * std::sin(a)) * (r - 1.5f);
            EXPECT_FALSE(locked.Contains(p)) << degrees << " degrees";
            EXPECT_LT(p.y, locked.y) << degrees << " degrees";
        }
    }
}

TEST(HitDirectionMarkerTest, AMarkFadesOutAndGoes) {
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    auto* marker = engine.CreateObject("GameManager")->AddComponent<HitDirectionMarker>();
    engine.Tick(0.1f);
    EXPECT_EQ(marker->shownCount(), 0);
    marker->gameObject().SendMessage("OnHitFrom", 30.0f);
    ASSERT_EQ(marker->shownCount(), 1);
    EXPECT_FLOAT_EQ(marker->Opacity(0), 1);
    float last = 1;
    const int frames = static_cast<int>(marker->showSeconds / 0.1f) + 1;
    for (int i = 0; i < frames; ++i) {
        engine.Tick(0.1f);
        EXPECT_LE(marker->Opacity(0), last);
        last = marker->Opacity(0);
    }
    EXPECT_EQ(marker->shownCount(), 0);
    EXPECT_EQ(marker->Opacity(0), 0);
}

TEST(HitDirectionMarkerTest, TheSameSideRenewsItsMarkAndNoMoreThanFourShow) {
    HitDirectionMarker marker;
    marker.OnHitFrom(10);
    marker.OnHitFrom(0);  // the same side
    EXPECT_EQ(marker.shownCount(), 1);
    marker.OnHitFrom(350);  // still the same side, across north
    EXPECT_EQ(marker.shownCount(), 1);
    for (float b : {90.0f, 180.0f, 270.0f, 135.0f}) marker.OnHitFrom(b);
    EXPECT_EQ(marker.shownCount(), HitDirectionMarker::kMaxShown);
    marker.OnHitFrom(std::numeric_limits<float>::infinity());
    EXPECT_EQ(marker.shownCount(), HitDirectionMarker::kMaxShown);
}

// Drawn, the mark is an arc and an arrowhead (a filled triangle) whose tip lies the way the shot
// came from, beyond the arc.
class HitDirectionDrawing : public HudFixture {};

TEST_F(HitDirectionDrawing, TheArrowheadPointsToTheShooter) {
    eng::GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();  // looks along +z: a shot from the east shows to the right
    auto* marker = engine.CreateObject("GameManager")->AddComponent<HitDirectionMarker>();
    GlobalInfo::MainGameInfo::crossHair_Pos = {640, 360};
    marker->OnHitFrom(90);
    engine.Tick(0.02f);
    int polygons = 0, arcs = 0;
    eng::Vec2 farthest(640, 360);
    for (const eng::GuiCommand& c : ui->gui().recorded()) {
        EXPECT_NE(c.kind, eng::GuiCommand::Kind::Rect) << "the mark is drawn from squares";
        arcs += c.kind == eng::GuiCommand::Kind::Arc;
        if (c.kind != eng::GuiCommand::Kind::Polygon) continue;
        ++polygons;
        for (eng::Vec2 p : c.points)
            if (glm::length(p - eng::Vec2(640, 360)) > glm::length(farthest - eng::Vec2(640, 360))) farthest = p;
    }
    ASSERT_GE(polygons, 1);
    EXPECT_GE(arcs, 1);
    EXPECT_GT(farthest.x - 640, 60) << "the tip lies to the right, beyond the band";
    EXPECT_NEAR(farthest.y, 360, 1);
}

}  // namespace
