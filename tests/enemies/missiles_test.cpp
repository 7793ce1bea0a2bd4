// The jet's homing missile, the look-ahead ray, and the weapons kit: warhead, hit points and
// the homing mover.
#include "enemies/fighter_missile_behaviour.h"
#include "enemies/missile_behaviour.h"
#include "platform/kits/damage.h"
#include "platform/kits/damage_manager.h"
#include "platform/kits/flight_on_dead.h"
#include "platform/kits/homing_missile.h"
#include "tests/enemies/enemy_kinds_fixture.h"

namespace enemies_test {
namespace {

/// A death hook that remembers its calls.
class CrashProbe : public eng::FlightOnDead {
public:
    ENG_COMPONENT(CrashProbe)
    int calls = 0;
    // Holds whoever owned the warhead that gave the last hit, so that a test can compare it with
    // the launcher.
    eng::GameObject* killer = nullptr;
    void OnDead(eng::GameObject* k) override {
        ++calls;
        killer = k;
    }
};

/// Counts OnHealthCalc messages.
class HealthCalcCounter : public eng::Behaviour {
public:
    ENG_COMPONENT(HealthCalcCounter)
    static void Describe(eng::ClassBuilder<HealthCalcCounter>& c) { c.Receiver("OnHealthCalc", &HealthCalcCounter::Got); }
    // Counts calls instead of setting a flag, so that a message repeated in later frames would
    // show.
    int n = 0;
    void Got() { ++n; }
};

class MissileTest : public EnemyKindsFixture {
protected:
    /// A small flying body with a sphere collider, gravity off, at `from` looking at `at`.
    eng::GameObject* Projectile(const char* name, Vec3 from, Vec3 at) {
        eng::GameObject* m = engine.CreateObject(name);
        m->SetTag("Missile");
        m->transform().SetPosition(from);
        m->transform().LookAt(at);
        m->AddComponent<eng::SphereCollider>()->radius = 0.3f;
        m->AddComponent<eng::Rigidbody>()->useGravity = false;
        return m;
    }
};

TEST_F(MissileTest, HomingMissileDealsTenToTheTankObjectNotTheStruckPart) {
    DamageProbe* tank = player->AddComponent<DamageProbe>();
    eng::GameObject* hull = engine.CreateObject("Hull", player);
    hull->SetTag("Player");
    hull->transform().SetLocalPosition({0, 1, 0});
    hull->AddComponent<eng::BoxCollider>()->size = {3, 2, 4};
    // Both the tank object and the struck hull carry a probe, so the test can tell which of the
    // two got the message.
    DamageProbe* part = hull->AddComponent<DamageProbe>();
    // The hull spans x = 2.5 to 5.5 while the missile starts out along x = 0 with a radius of 0.3,
    // so flying straight on would miss.
    player->transform().SetPosition({4, 0, 40});  // off to the side: it has to steer
    eng::GameObject* m = Projectile("Missile", {0, 1, 0}, {0, 1, 10});
    m->AddComponent<MissileBehaviour>()->explosion = ClockTemplate("Blast");
    eng::Ref<eng::GameObject> alive = m;
    Run(4);
    EXPECT_FALSE(alive);
    EXPECT_EQ(tank->hits, 1);
    EXPECT_FLOAT_EQ(tank->total, 10);
    EXPECT_EQ(part->hits, 0);
    EXPECT_EQ(Count("Blast"), 1);
}

TEST_F(MissileTest, HomingMissileExplodesOnTerrainWithoutDamageAndHoldsStillWhilePaused) {
    DamageProbe* tank = PlacePlayer({0, 0, 30});
    // The hill fills z = 9 to 11 and reaches up to y = 4, so it stands in the missile's way well
    // before the tank at z = 30.
    AddBox("Hill", "Terrain", {0, 1, 10}, {20, 6, 2});
    eng::GameObject* m = Projectile("Missile", {0, 1, 0}, {0, 1, 10});
    m->AddComponent<MissileBehaviour>()->explosion = ClockTemplate("Blast");
    Run(0.1f);
    MainGameInfo::pauseFlag = true;
    Vec3 held = m->transform().position();
    Run(0.5f);
    // Compared exactly, because a paused missile must not drift at all, not even by its body's
    // leftover velocity.
    EXPECT_EQ(m->transform().position(), held);
    MainGameInfo::pauseFlag = false;
    eng::Ref<eng::GameObject> alive = m;
    Run(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(tank->hits, 0);
    EXPECT_EQ(Count("Blast"), 1);
}

TEST_F(MissileTest, LookAheadRaySendsOnHealthCalcOnceToWhatLiesAhead) {
    eng::GameObject* rock = AddBox("Rock", "Untagged", {0, 0, 100}, {4, 4, 4});
    HealthCalcCounter* counter = rock->AddComponent<HealthCalcCounter>();
    eng::GameObject* m = engine.CreateObject("Missile");
    auto* ray = m->AddComponent<FighterMissileBehaviour>();
    // Ten frames run with the rock in reach in each of them, yet the count must stay at one;
    // calcFlag is set by then.
    Run(0.2f);  // 8000 × 0.02 = 160 ahead: reaches the rock
    EXPECT_EQ(counter->n, 1);
    EXPECT_TRUE(ray->calcFlag);
    EXPECT_EQ(m->transform().position(), Vec3(0));  // it moves nothing
}

TEST_F(MissileTest, WarheadWithHitedActiveClearOnlyHurtsThePlayerAndVanishes) {
    DamageProbe* tank = PlacePlayer({0, 0, 8});
    // The player can be hurt in two ways here, through the OnDamage message and through hit
    // points. The probe must get 8 while these stay at 100.
    auto* hp = player->AddComponent<eng::DamageManager>();
    eng::GameObject* m = Projectile("Warhead", {0, 1, 0}, {0, 1, 8});
    m->GetComponent<eng::Rigidbody>()->SetVelocity({0, 0, 20});
    auto* warhead = m->AddComponent<eng::Damage>();
    warhead->HitedActive = false;
    warhead->Effect = ClockTemplate("Blast");
    eng::Ref<eng::GameObject> alive = m;
    Run(0.02f);
    // Set again after the first frame, so that the flight starts from a known speed whatever the
    // components did to the body when they started. From z = 0 it meets the box's face at z = 6 in
    // about 0.3 s.
    m->GetComponent<eng::Rigidbody>()->SetVelocity({0, 0, 20});
    Run(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(tank->hits, 1);
    EXPECT_FLOAT_EQ(tank->total, 8);
    EXPECT_EQ(hp->HP, 100);
    // An Effect is assigned above, so its absence shows that this path skips the blast and not
    // that there was nothing to spawn.
    EXPECT_EQ(Count("Blast"), 0);
}

TEST_F(MissileTest, HitPointsDieOnTheFifthDefaultHitAndPayOnce) {
    PlacePlayer({0, 0, -500});
    eng::GameObject* heli = AddBox("Heli", "Aircraft", {0, 10, 20}, {3, 3, 8});
    auto* hp = heli->AddComponent<eng::DamageManager>();
    CrashProbe* hook = heli->AddComponent<CrashProbe>();
    hp->Effect = ClockTemplate("Wreck");
    // Both effect fields hold the same template, so the single wreck counted below covers the two
    // together.
    hp->deathEffect = hp->Effect;
    eng::GameObject* launcher = engine.CreateObject("Launcher");
    Run(0.02f);
    // No frame runs inside the loop, so the helicopter is only marked for destruction at the fifth
    // hit and can still take the sixth. That one must not pay, call the hook or spawn a wreck
    // again. Five hits for 100 points make 20 a hit.
    for (int hit = 1; hit <= 6; ++hit) {
        auto* w = engine.CreateObject("Warhead")->AddComponent<eng::Damage>();
        w->Owner = launcher;
        // Called directly, without a flight or a collision, so that the number of hits is exact.
        w->NormalDamage(*heli);
        EXPECT_EQ(heli->destroyRequested(), hit >= 5) << hit;
    }
    EXPECT_EQ(hp->HP, 0);
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(hook->calls, 1);
    EXPECT_EQ(hook->killer, launcher);
    EXPECT_EQ(Count("Wreck"), 1);
}

TEST_F(MissileTest, ExplosiveWarheadDamagesEveryHitPointHolderInItsBlastAndIgnoresOtherMissiles) {
    PlacePlayer({0, 0, -500});
    eng::GameObject* near = AddBox("Near", "Aircraft", {0, 0, 10}, {4, 4, 2});
    // The blast goes off near z = 9 with a radius of 15, so it reaches to about z = 24, well short
    // of this box at 39.
    eng::GameObject* far = AddBox("Far", "Aircraft", {0, 0, 40}, {2, 2, 2});
    auto* nearHp = near->AddComponent<eng::DamageManager>();
    auto* farHp = far->AddComponent<eng::DamageManager>();
    eng::GameObject* other = Projectile("OtherMissile", {0, 1, 3}, {0, 1, 10});
    other->GetComponent<eng::Rigidbody>()->useGravity = false;
    eng::GameObject* m = Projectile("Warhead", {0, 1, 0}, {0, 1, 10});
    m->GetComponent<eng::Rigidbody>()->SetMass(100);  // shoulders the light missile aside
    auto* warhead = m->AddComponent<eng::Damage>();
    warhead->Explosive = true;
    warhead->ExplosionRadius = 15;
    Run(0.02f);
    m->GetComponent<eng::Rigidbody>()->SetVelocity({0, 0, 30});
    eng::Ref<eng::GameObject> alive = m;
    // At speed 30 this covers about 6 units: past the other missile at z = 3 but short of the near
    // box, whose face is at z = 9.
    Run(0.2f);
    EXPECT_TRUE(alive);  // it passed the other missile by
    Run(0.5f);
    EXPECT_FALSE(alive);
    // One default hit of 20 taken from 100.
    EXPECT_EQ(nearHp->HP, 80);
    EXPECT_EQ(farHp->HP, 100);
}

TEST_F(MissileTest, HomingMoverSeeksItsTagAndSetsTheWarheadOffHalfASecondBeforeItsLifetimeEnds) {
    PlacePlayer({0, 0, -500});
    AddBox("Decoy", "Untagged", {-30, 0, 30}, {2, 2, 2});
    // About 204 away, much farther than the decoy at 42, so choosing it shows that the tag decides
    // and not the distance. At speed 20 the missile covers only 40 units in its lifetime and
    // cannot arrive, so the blast must come from the timer.
    eng::GameObject* heli = AddBox("Heli", "Aircraft", {200, 40, 0}, {2, 2, 2});
    eng::GameObject* m = Projectile("Missile", {0, 0, 0}, {0, 0, 10});
    auto* mover = m->AddComponent<eng::HomingMissile>();
    mover->targetTags = {"Aircraft"};
    mover->speed = 20;
    mover->lifetime = 2;
    m->AddComponent<eng::Damage>()->Effect = ClockTemplate("Blast");
    Run(1.4f);
    EXPECT_EQ(mover->target.get(), heli);
    EXPECT_GT(glm::dot(m->transform().forward(), eng::Normalized(heli->transform().position() - m->transform().position())),
              0.9f);
    EXPECT_EQ(Count("Blast"), 0);
    // The blast is due at 2 - 0.5 = 1.5 s: none may exist at 1.4 s and exactly one at 1.6 s.
    Run(0.2f);
    ASSERT_EQ(spawnTimes.size(), 1u);
    EXPECT_NEAR(spawnTimes[0] - 0.02, 1.5, 0.025);  // launched in the first frame
}

}  // namespace
}  // namespace enemies_test
