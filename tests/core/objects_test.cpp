/*
 * Covers the object model around the lifecycle: transforms, lookup, copying, random numbers, tree
 * stamps and subsystems. Each test builds a small tree in its own engine and compares the results
 * with values worked out by hand. Most need no tick, because poses, lookups and copies take effect
 * at once. The stamp test does tick, since destruction waits for the end of a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/core/probe.h"

namespace {

// Compares each axis with an absolute tolerance, because rotations leave small rounding errors
// that an exact comparison would reject.
void ExpectNear(eng::Vec3 a, eng::Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, ConventionsAndWorldPose) {
    eng::Engine e;
    auto* parent = e.CreateObject("P");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale(eng::Vec3(2));
    auto* child = e.CreateObject("C", parent);
    child->transform().SetLocalPosition({0, 0, 1});

    ExpectNear(parent->transform().forward(), {1, 0, 0});  // yaw 90 turns forward to the right
    // Scale comes first, then rotation, then translation: (0,0,1) doubles to (0,0,2), the yaw
    // turns it to (2,0,0), and the parent's position makes it (12,0,0).
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child->transform().SetPosition({10, 5, 0});
    // Setting the world position stores a local one: (10,5,0) less the parent's (10,0,0) is
    // (0,5,0), the yaw leaves it alone, and dividing by the scale of 2 gives 2.5.
    ExpectNear(child->transform().localPosition(), {0, 2.5f, 0});

    // Detaching keeps the world pose, so the local position has to be worked out anew.
    child->transform().SetParent(nullptr);
    ExpectNear(child->transform().position(), {10, 5, 0});
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST(Transform, RotateAroundAndLookAt) {
    eng::Engine e;
    auto* o = e.CreateObject("O");
    o->transform().SetPosition({1, 0, 0});
    o->transform().RotateAround({0, 0, 0}, eng::kVecUp, 90);
    // The same turning sense as above: a quarter turn about up takes forward to the right, and so
    // takes right to backward.
    ExpectNear(o->transform().position(), {0, 0, -1});
    o->transform().LookAt({0, 0, 5});
    ExpectNear(o->transform().forward(), {0, 0, 1});
    // A round trip through a quaternion. The yaw comes back as 200 and not as -160, and the pitch
    // of 30 stays well away from 90 degrees, where the three angles are no longer unique.
    eng::Vec3 euler = eng::EulerAngles(eng::Euler(30, 200, 10));
    ExpectNear(euler, {30, 200, 10}, 1e-3f);
}

TEST(Find, ByNameTagAndPath) {
    eng::Engine e;
    auto* a = e.CreateObject("Root");
    auto* body = e.CreateObject("Body", a);
    auto* head = e.CreateObject("Head", body);
    head->SetTag("Player");
    EXPECT_EQ(e.Find("Head"), head);
    // A path given to the engine starts with the root's name, while one given to a transform
    // starts with its child's.
    EXPECT_EQ(e.Find("Root/Body/Head"), head);
    EXPECT_EQ(a->transform().Find("Body/Head"), &head->transform());
    EXPECT_EQ(a->transform().Find("Body/Nope"), nullptr);
    EXPECT_EQ(e.FindWithTag("Player"), head);
    // The head's own flag stays on; an inactive parent is enough to hide it from both searches.
    body->SetActive(false);
    EXPECT_EQ(e.Find("Head"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(e.FindWithTag("Player"), nullptr);
}

TEST(Instantiate, DeepCopyRemapsReferencesInsideTheCopy) {
    JournalScope scope;
    eng::Engine e;
    e.registry().Register<Probe>();
    auto* outside = e.CreateObject("Outside");
    auto* tmpl = e.CreateObject("Tank");
    auto* turret = e.CreateObject("Turret", tmpl);
    auto* tankProbe = tmpl->AddComponent<Probe>();
    auto* turretProbe = turret->AddComponent<Probe>();
    // The references cover the cases that matter for copying: an object and a component inside the
    // tree, and a list that mixes an object outside with one inside.
    tankProbe->target = turret;
    tankProbe->buddy = turretProbe;
    tankProbe->list = {outside, turret};
    tankProbe->amount = 7;

    auto* copy = e.Instantiate(tmpl, {5, 0, 0}, eng::QuatIdentity());
    auto* copyProbe = copy->GetComponent<Probe>();
    eng::GameObject* copyTurret = &copy->transform().GetChild(0)->gameObject();
    ASSERT_NE(copyProbe, tankProbe);
    EXPECT_EQ(copyProbe->amount, 7);
    // Without remapping, the copied tank would go on steering the original's turret.
    EXPECT_EQ(copyProbe->target.get(), copyTurret) << "inside the tree: points into the copy";
    EXPECT_EQ(copyProbe->buddy.get(), copyTurret->GetComponent<Probe>());
    EXPECT_EQ(copyProbe->list[0].get(), outside) << "outside the tree: unchanged";
    EXPECT_EQ(copyProbe->list[1].get(), copyTurret);
    EXPECT_TRUE(scope.journal.Has("p:create")) << "the copy is created at once";
    ExpectNear(copy->transform().position(), {5, 0, 0});
}

TEST(Engine, RandomRangesAreHalfOpenForIntegersAndClosedForReals) {
    eng::Engine e;
    e.Seed(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = e.RandomRange(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        // Shows that the lower bound is included. With three possible values and 2000 draws from a
        // fixed seed, the result is the same on each run.
        sawLow |= v == 3;
        float f = e.RandomRange(8.0f, 10.0f);
        ASSERT_GE(f, 8.0f);
        ASSERT_LE(f, 10.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its lower bound, so the half-open rule does not apply when both ends
    // are equal.
    EXPECT_EQ(e.RandomRange(5, 5), 5);
    eng::Engine a, b;
    a.Seed(42);
    b.Seed(42);
    EXPECT_EQ(a.RandomRange(0, 1000000), b.RandomRange(0, 1000000)) << "same seed, same numbers";
}

TEST(TreeStamp, EveryChangeInATreeRenewsTheStampsUpToItsTopAndNoOther) {
    JournalScope scope;
    eng::Engine e;
    auto* root = e.CreateObject("Tank");
    auto* turret = e.CreateObject("Turret", root);
    auto* gun = e.CreateObject("Gun", turret);
    auto* other = e.CreateObject("Other");
    auto* probe = gun->AddComponent<Probe>();
    // Gets the first frame and its starts out of the way, so that the cases measure their own
    // change alone.
    e.Tick(0.02f);
    eng::GameObject* added = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
        bool renewsTank, renewsOther;
    };
    // The cases build on one another and must run in this order. The added child is created by the
    // third and used by the next two, and the gun leaves the tank's tree in the last. Destroying
    // needs a tick to take effect, and the case of a bare frame shows that the tick itself renews
    // nothing.
    const Case cases[] = {
        {"a pose change", [&] { gun->transform().SetLocalPosition({1, 2, 3}); }, false, false},
        {"a change in another tree", [&] { e.CreateObject("Child", other); }, false, true},
        {"a child added", [&] { added = e.CreateObject("Flash", gun); }, true, false},
        {"a child switched off", [&] { added->SetActive(false); }, true, false},
        {"a child destroyed", [&] { e.Destroy(added); e.Tick(0.02f); }, true, false},
        {"a component disabled", [&] { probe->SetEnabled(false); }, true, false},
        {"a component added", [&] { gun->AddComponent<Probe>(); }, true, false},
        {"a component destroyed", [&] { e.Destroy(probe); e.Tick(0.02f); }, true, false},
        {"a frame", [&] { e.Tick(0.02f); }, false, false},
        {"an object moved to another tree", [&] { gun->transform().SetParent(&other->transform()); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read again for each case, so a stamp is compared with its value just before the change
        // and not with the start of the test.
        const uint64_t rootBefore = root->treeStamp(), turretBefore = turret->treeStamp();
        const uint64_t otherBefore = other->treeStamp();
        c.change();
        EXPECT_EQ(root->treeStamp() != rootBefore, c.renewsTank);
        // The turret lies between the gun and the top, so it has to change together with the root.
        EXPECT_EQ(turret->treeStamp() != turretBefore, c.renewsTank);
        EXPECT_EQ(other->treeStamp() != otherBefore, c.renewsOther);
    }
}

TEST(Engine, SubsystemsAreFoundByTheTypeTheyWereAddedAs) {
    // The types are empty and differ by name alone, so a lookup can tell them apart by nothing but
    // their type.
    struct Physics : eng::Subsystem {};
    struct Sound : eng::Subsystem {};
    eng::Engine e;
    EXPECT_EQ(e.Get<Physics>(), nullptr);
    Physics* physics = e.AddSubsystem(std::make_unique<Physics>());
    Sound* sound = e.AddSubsystem(std::make_unique<Sound>());
    EXPECT_EQ(e.Get<Physics>(), physics);
    EXPECT_EQ(e.Get<Sound>(), sound);
    Physics* second = e.AddSubsystem(std::make_unique<Physics>());
    EXPECT_EQ(e.Get<Physics>(), second) << "the last one added of a type is the one found";
    // The lookup goes by the exact type and does not search for derived classes, so a subsystem
    // has to be asked for by the type it was added under.
    EXPECT_EQ(e.Get<eng::Subsystem>(), nullptr) << "a base is not the type anything was added as";
}

}  // namespace
