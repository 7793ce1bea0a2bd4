// Edge markers: where the arrow of an off-screen enemy goes, and that the shipped mission draws
// one for an enemy behind the tank while it plays and none while it is paused.
#include <cmath>
#include <regex>

#include "scene_fixture.h"

#include "mission/edge_markers.h"
#include "platform/ui/gui.h"
#include "state/protocol.h"

using GlobalInfo::MainGameInfo;

namespace {

TEST(EdgeMarkersPlace, OnScreenNothingElseOnTheBorderTowardTheEnemy) {
    const eng::Rect area{0, 0, 800, 400};  // middle (400, 200)
    struct Case {
        eng::Vec3 screen;  // GUI pixels from the top-left, depth
        bool marked;
        eng::Vec2 tip, toward;
    };
    const Case cases[] = {
        {{400, 200, 10}, false, {}, {}},           // in the middle
        {{799, 1, 10}, false, {}, {}},             // just inside a corner
        {{1200, 200, 10}, true, {790, 200}, {1, 0}},  // off to the right
        {{400, -300, 10}, true, {400, 10}, {0, -1}},  // above the top
        {{1200, 400, 10}, true, {790, 297.5f}, {0.9701f, 0.2425f}},  // down and right: the side comes first
        {{1400, 700, 10}, true, {780, 390}, {0.8944f, 0.4472f}},   // further down: the bottom comes first
        {{300, 200, -10}, true, {790, 200}, {1, 0}},  // behind, left of the middle: turn right
        {{400, 200, -10}, true, {400, 390}, {0, 1}},  // straight behind: pointing down
    };
    for (const Case& c : cases) {
        eng::Vec2 tip(-1), toward(-1);
        const bool marked = EdgeMarkers::Place(c.screen, area, 10, tip, toward);
        EXPECT_EQ(marked, c.marked) << c.screen.x << "," << c.screen.y << "," << c.screen.z;
        if (!marked || !c.marked) continue;
        EXPECT_NEAR(tip.x, c.tip.x, 0.5f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(tip.y, c.tip.y, 0.5f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(toward.x, c.toward.x, 1e-3f);
        EXPECT_NEAR(toward.y, c.toward.y, 1e-3f);
    }
}

TEST(EdgeMarkersLabel, TheDistanceNeverCoversItsArrowAndStaysBesideIt) {
    struct Screen {
        const char* name;
        float scale, textPx;  // as the HUD sizes them: 14 px arrows and 11 px text at 800 x 480, text 12 px at least
    };
    const Screen screens[] = {{"portrait phone", 0.99f, 12}, {"720p", 1.55f, 17}, {"4K", 4.65f, 51}};
    for (const Screen& screen : screens)
        for (bool aircraft : {false, true})
            for (float widthInText : {4.0f, 5.6f})  // "61 m", "61 m +6"
                for (int degrees = 0; degrees < 360; degrees += 5) {
                    SCOPED_TRACE(::testing::Message() << screen.name << (aircraft ? ", aircraft" : ", ground")
                                                      << (widthInText > 4 ? ", \"61 m +6\"" : ", \"61 m\"") << ", pointing "
                                                      << degrees << " degrees");
                    const float size = 14 * screen.scale, length = size * (aircraft ? 1.6f : 1.0f);
                    const float a = static_cast<float>(degrees) * eng::kDegToRad;
                    const eng::Vec2 toward(std::cos(a), std::sin(a)), side(-toward.y, toward.x), tip(500, 500);
                    const eng::Rect box =
                        EdgeMarkers::LabelBox(tip, toward, length, size, screen.textPx, screen.textPx * widthInText);
                    const eng::Vec2 base = tip - toward * length;
                    for (eng::Vec2 corner : {tip, base + side * (size * 0.6f), base - side * (size * 0.6f)})
                        EXPECT_FALSE(box.Contains(corner)) << "covers the arrow at " << corner.x << "," << corner.y;
                    const eng::Vec2 middle = box.center();
                    EXPECT_LT(std::hypot(middle.x - tip.x, middle.y - tip.y), length + box.width * 0.5f + box.height + size)
                        << "the label strays from its arrow";
                }
}

class ShippedEdgeMarkers : public ShippedScenes {
protected:
    /// Mission 1 in play with its enemies gone, so a test places its own; the container.
    eng::GameObject* PlayingWithoutEnemies() {
        Load("MainMission");
        Tap("Canvas/Briefing/StartButton");
        Run(1);
        eng::GameObject* enemies = Handler()->mission_Levels[0].get();
        if (enemies)
            for (auto& enemy : enemies->children()) engine.Destroy(enemy.get());
        MainGameInfo::health = 1e6f;
        return enemies;
    }
    /// The rectangles of this frame's distance labels.
    std::vector<eng::Rect> DistanceBoxes() {
        static const std::regex distance("[0-9]+ m( \\+[0-9]+)?");
        std::vector<eng::Rect> boxes;
        for (const auto& c : ui->gui().recorded())
            if (c.kind == eng::GuiCommand::Kind::Text && std::regex_match(c.text, distance)) boxes.push_back(c.rect);
        return boxes;
    }
};

TEST_F(ShippedEdgeMarkers, AnEnemyBehindTheTankIsMarkedWhilePlayingAndNotWhilePaused) {
    eng::GameObject* enemies = PlayingWithoutEnemies();
    ASSERT_TRUE(enemies);
    eng::GameObject* tank = Handler()->MainPlayer();
    eng::GameObject* behind = engine.CreateObject("Behind", enemies);
    behind->transform().SetPosition(tank->transform().position() - tank->transform().forward() * 80.0f);
    ui->gui().SetRecording(true);
    Frame();
    EXPECT_EQ(DistanceBoxes().size(), 1u);

    Tap("Canvas/GamePly/PauseButton");
    Frame();
    EXPECT_EQ(DistanceBoxes().size(), 0u);
}

TEST_F(ShippedEdgeMarkers, EnemiesInTheSameDirectionShareAnArrowAndKindsGetLabelsThatDoNotOverlap) {
    eng::GameObject* enemies = PlayingWithoutEnemies();
    ASSERT_TRUE(enemies);
    eng::GameObject* tank = Handler()->MainPlayer();
    const eng::Vec3 back = tank->transform().position() - tank->transform().forward() * 60.0f;
    // Three tanks a few pixels apart on screen, and a helicopter among them.
    for (float offset : {0.0f, 0.4f, 0.8f, 0.6f}) {
        eng::GameObject* enemy = engine.CreateObject("Behind", enemies);
        enemy->transform().SetPosition(back + tank->transform().right() * offset);
        if (offset == 0.6f) enemy->SetTag(std::string(Tags::Aircraft));
    }
    ui->gui().SetRecording(true);
    Frame();
    const std::vector<eng::Rect> boxes = DistanceBoxes();
    ASSERT_EQ(boxes.size(), 2u);  // the tanks' arrow and the helicopter's
    int grouped = 0;
    for (const auto& c : ui->gui().recorded())
        if (c.kind == eng::GuiCommand::Kind::Text && std::regex_match(c.text, std::regex("[0-9]+ m \\+2"))) ++grouped;
    EXPECT_EQ(grouped, 1);
    const eng::Rect &a = boxes[0], &b = boxes[1];
    const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    EXPECT_FALSE(overlap);
}

}  // namespace
