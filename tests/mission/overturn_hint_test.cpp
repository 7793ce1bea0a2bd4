// The "turned over" hint shows only while the tank lies overturned.
#include "hud_fixture.h"

#include "mission/overturn_hint.h"

namespace {

using OverturnHintTest = HudFixture;

TEST_F(OverturnHintTest, ShowsOnlyWhileTheTankStaysOverturned) {
    eng::GameObject* tank = engine.CreateObject("Tank");
    tank->SetTag("Player");
    eng::GameObject* box = engine.CreateObject("WarningBox");
    auto* hint = engine.CreateObject("GameManager")->AddComponent<OverturnHint>();
    hint->warningBox = box;
    hint->showAfter = 1;
    Run(0.5);
    EXPECT_FALSE(box->activeSelf()) << "upright: no hint, from the first frame on";

    tank->transform().SetRotation(eng::Euler(0, 0, 40));  // heeled on a slope
    Run(3);
    EXPECT_FALSE(box->activeSelf());

    tank->transform().SetRotation(eng::Euler(0, 0, 100));  // on its side
    Run(0.5);
    EXPECT_FALSE(box->activeSelf()) << "a roll that rights itself at once is no roll-over";
    Run(1);
    EXPECT_TRUE(box->activeSelf());

    tank->transform().SetRotation(eng::QuatIdentity());  // RESET
    Run(0.25);
    EXPECT_FALSE(box->activeSelf());
}

}  // namespace
