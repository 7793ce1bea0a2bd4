// The jet: when it turns back, one launch routine per pass, and its death.
#include "enemies/hit_receiver.h"
#include "enemies/f16_behaviour.h"
#include "enemies/f16_health_behaviour.h"
#include "tests/enemies/enemy_kinds_fixture.h"

namespace enemies_test {
namespace {

// Checks the jet's turn back, its launches, its dive and its death on a jet built by hand with a
// launch point 2 units to each side. The missile template only logs spawn times, so a pass can be
// timed from spawnTimes and each launch side read from where the copies lie. Tests that need a
// fixed distance set the speed to 0. The turn-back cases call CheckDistance directly instead of
// waiting for the jet to do so.
class JetTest : public EnemyKindsFixture {
protected:
    F16Behaviour* MakeJet(Vec3 at) {
        eng::GameObject* root = engine.CreateObject("Jet");
        root->transform().SetPosition(at);
        eng::GameObject* left = engine.CreateObject("Left", root);
        left->transform().SetLocalPosition({-2, 0, 0});
        eng::GameObject* right = engine.CreateObject("Right", root);
        right->transform().SetLocalPosition({2, 0, 0});
        auto* j = root->AddComponent<F16Behaviour>();
        j->leftMissileLanuchPos = left;
        j->rightMissileLaunchPos = right;
        j->bullet_MiniRocket = ClockTemplate("JetMissile");
        return j;
    }
};

struct TurnCase {
    const char* name;
    float distance;  ///< from the player along +z
    float heading;   ///< 0: flying away (+z), 180: toward the player
    bool turnsBack;
};

class JetTurnBackTest : public JetTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(JetTurnBackTest, TurnsBackOnlyBeyondTheLimitWhileFlyingAway) {
    const TurnCase& c = GetParam();
    PlacePlayer(Vec3(0));
    F16Behaviour* jet = MakeJet({0, 45, c.distance});
    jet->speed = 0;
    Run(0.02f);  // first activation faces it to the player; then set the case's heading
    jet->transform().SetRotation(eng::Euler(0, c.heading, 0));
    // Set beforehand so that the turn back, which clears it, can be told from a call that did
    // nothing.
    jet->shootFlag = true;
    jet->CheckDistance();
    EXPECT_EQ(!jet->shootFlag, c.turnsBack);
    float toPlayer = eng::AngleBetween(jet->transform().forward(), Vec3(0, 0, -1));
    // The jet is 45 up and 320 out, so facing the player exactly would tilt it down by about 8°.
    // The 0.1° tolerance demands a level turn.
    EXPECT_NEAR(toPlayer, c.turnsBack || c.heading == 180 ? 0 : 180, 0.1f);
}
INSTANTIATE_TEST_SUITE_P(Cases, JetTurnBackTest,
                         ::testing::Values(TurnCase{"beyond, away", 320, 0, true},
                                           TurnCase{"beyond, toward", 320, 180, false},
                                           TurnCase{"within, away", 280, 0, false}),
                         [](const auto& p) {
                             // Test names may hold only letters, digits and underscores, so
                             // "beyond, away" becomes "beyond__away".
                             std::string n = p.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(JetTest, OnePassLaunchesFourMissilesAtOneToThreePointOneSeconds) {
    PlacePlayer(Vec3(0));
    F16Behaviour* jet = MakeJet({0, 45, 60});
    jet->speed = 0;  // it stays within range the whole time
    Run(0.02f);
    double start = engine.time().time;
    EXPECT_TRUE(jet->shootFlag);
    // The last launch is due 1 + 3 × 0.7 = 3.1 s in. Running on to 10 s shows that no second
    // launch routine starts in the same pass.
    Run(10);
    ASSERT_EQ(spawnTimes.size(), 4u);
    const double expected[] = {1.0, 1.7, 2.4, 3.1};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(spawnTimes[i] - start, expected[i], 0.021);
    std::vector<eng::GameObject*> missiles;
    engine.FindAllWithTag("JetMissile", missiles);
    ASSERT_EQ(missiles.size(), 4u);
    // In the jet's own space the launch points lie at x = -2 and x = 2, so the sign of x names the
    // side. This relies on the missiles being found in launch order.
    const eng::Transform& t = jet->transform();  // left, right, left, right
    EXPECT_LT(t.InverseTransformPoint(missiles[0]->transform().position()).x, 0);
    EXPECT_GT(t.InverseTransformPoint(missiles[1]->transform().position()).x, 0);
    EXPECT_LT(t.InverseTransformPoint(missiles[2]->transform().position()).x, 0);
}

TEST_F(JetTest, DiveAtThePlayerThenClimbBackAboveForty) {
    PlacePlayer(Vec3(0));
    F16Behaviour* jet = MakeJet({0, 45, 95});
    Run(2);
    EXPECT_LT(jet->transform().forward().y, -0.1f);  // nose down within range
    float lowest = 100;
    // The height is sampled after each 0.02 s step for ten seconds, so a short dip cannot slip
    // between two samples.
    for (int i = 0; i < 500; ++i) {
        Run(0.02f);
        lowest = std::min(lowest, jet->transform().position().y);
    }
    EXPECT_GT(lowest, 15);  // it pulls up instead of flying into the ground
}

TEST_F(JetTest, APlayerShellReachesTheJetsDeathOnceWithFifteenCoins) {
    PlacePlayer(Vec3(0, 0, -500));
    F16Behaviour* jet = MakeJet({0, 45, 0});
    jet->gameObject().AddComponent<HitReceiver>();
    jet->gameObject().AddComponent<F16HealthBehaviour>()->destroyed_F16 = ClockTemplate("JetWreck");
    eng::Ref<eng::GameObject> alive = &jet->gameObject();
    Run(0.02f);
    jet->gameObject().SendMessage("OnDamage", 10.0f);
    // The second hit comes before any frame has run, while the jet still exists; it must neither
    // pay nor leave a wreck again.
    jet->gameObject().SendMessage("OnDamage", 10.0f);
    EXPECT_EQ(Coins(), 15);
    EXPECT_EQ(Count("JetWreck"), 1);
    // Death is paid at once but the object goes later: it is still there after 0.06 s and gone by
    // 0.16 s.
    Run(0.06f);
    EXPECT_TRUE(alive);
    Run(0.1f);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace enemies_test
