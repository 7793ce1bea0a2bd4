// The missile mode: the M key and the on-screen button switch it while aircraft are about,
// and it goes off by itself when the last one is gone.
#include "enemies/patriot_switch.h"
#include "platform/input/input.h"
#include "tests/enemies/enemy_kinds_fixture.h"

namespace enemies_test {
namespace {

class PatriotSwitchTest : public EnemyKindsFixture {
protected:
    PatriotSwitchTest() {
        input = world.AddInput();
        patriot = player->AddComponent<PatriotSwitch>();
    }
    void PressM() {
        input->ScriptKeyPress(eng::Key::M);
        engine.Tick(0.02f);
    }
    eng::Input* input = nullptr;
    PatriotSwitch* patriot = nullptr;
};

TEST_F(PatriotSwitchTest, TheKeySwitchesTheModeOnlyWhileAircraftAreAbout) {
    engine.Tick(0.02f);
    PressM();
    EXPECT_FALSE(MainGameInfo::patriotFlag);  // nothing to fire at
    eng::GameObject* heli = AddBox("Heli", "Aircraft", {0, 15, 40}, {3, 3, 8});
    Run(0.6f);
    EXPECT_TRUE(patriot->aircraftPresent());
    PressM();
    EXPECT_TRUE(MainGameInfo::patriotFlag);
    PressM();
    EXPECT_FALSE(MainGameInfo::patriotFlag);
    PressM();
    engine.Destroy(heli);
    Run(0.6f);
    EXPECT_FALSE(MainGameInfo::patriotFlag);  // the last aircraft is gone
}

TEST_F(PatriotSwitchTest, ATapOnTheButtonSwitchesTheMode) {
    AddBox("Jet", "Aircraft", {0, 45, 100}, {8, 2, 11});
    Run(0.1f);
    eng::Rect r = patriot->ButtonRect();
    eng::Vec2 tap{r.center().x, 720 - r.center().y};  // touches count from the bottom-left
    input->ScriptTouchDown(1, tap);
    engine.Tick(0.02f);
    input->ScriptTouchUp(1);
    engine.Tick(0.02f);
    EXPECT_TRUE(MainGameInfo::patriotFlag);
}

}  // namespace
}  // namespace enemies_test
