/*
 * Covers how a named message finds its receivers. Components register methods under a name in
 * Describe; SendMessage offers the message to the components of one object, and BroadcastMessage
 * also goes down to its children. A receiver is chosen by name and argument type, with an
 * argument-less one as the fallback. Delivery is immediate, so the tests can check results right
 * after the call.
 */
#include <gtest/gtest.h>

#include "tests/core/probe.h"

namespace {

// Has no receivers and sits between two Probes, which shows that delivery passes over it and goes
// on.
struct Quiet : eng::Behaviour {
    ENG_COMPONENT(Quiet)
};

struct Counter : eng::Behaviour {
    ENG_COMPONENT(Counter)
    static void Describe(eng::ClassBuilder<Counter>& c) {
        // Two receivers share one name and differ only in their argument, so the engine has to
        // choose between them for each message.
        c.Receiver("Hurt", &Counter::HurtNoArg);
        c.Receiver("Hurt", &Counter::HurtFloat);
        c.Receiver("Only", &Counter::Only);
    }
    int noArg = 0, withArg = 0, only = 0;
    void HurtNoArg() { ++noArg; }
    void HurtFloat(float) { ++withArg; }
    void Only(float) { ++only; }
};

TEST(Messages, DeliveryRules) {
    JournalScope scope;
    eng::Engine e;
    auto* o = e.CreateObject("Target");
    auto* a = o->AddComponent<Probe>();
    a->label = "a";
    o->AddComponent<Quiet>();
    auto* b = o->AddComponent<Probe>();
    b->label = "b";
    auto* child = e.CreateObject("Child", o);
    child->AddComponent<Probe>()->label = "child";

    o->SendMessage("Hurt", 10.0f);
    EXPECT_FLOAT_EQ(a->amount, 10);
    EXPECT_FLOAT_EQ(b->amount, 10) << "every component with the receiver";
    EXPECT_FALSE(scope.journal.Has("child:hurt")) << "children receive nothing";

    scope.journal.lines.clear();
    o->SendMessage("Ping", 5.0f);
    EXPECT_EQ(scope.journal.lines, (std::vector<std::string>{"a:ping", "b:ping"}))
        << "an argument-less receiver answers a message with an argument";

    o->SendMessage("Flag", true);
    EXPECT_TRUE(scope.journal.Has("a:flag-true"));
    o->SendMessage("NobodyListens");  // no receiver required
    o->SendMessage("Hurt");           // a float receiver does not answer an argument-less message
    EXPECT_FLOAT_EQ(a->amount, 10);

    o->SetActive(false);
    o->SendMessage("Hurt", 1.0f);
    // Delivery would have made this 11.
    EXPECT_FLOAT_EQ(a->amount, 10) << "an inactive object receives nothing";
}

TEST(Messages, BroadcastReachesActiveDescendants) {
    JournalScope scope;
    eng::Engine e;
    auto* tank = e.CreateObject("Tank");
    tank->AddComponent<Probe>()->label = "body";
    auto* turret = e.CreateObject("Turret", tank);
    turret->AddComponent<Probe>()->label = "turret";
    auto* spare = e.CreateObject("Spare", tank);
    spare->AddComponent<Probe>()->label = "spare";
    spare->SetActive(false);
    // Creating the components has already filled the journal, partly under the default label, so
    // it is emptied before the broadcast.
    scope.journal.lines.clear();
    tank->BroadcastMessage("Ping");
    EXPECT_EQ(scope.journal.lines, (std::vector<std::string>{"body:ping", "turret:ping"}));
}

TEST(Messages, ExactOverloadWinsOverArgumentless) {
    eng::Engine e;
    auto* c = e.CreateObject("T")->AddComponent<Counter>();
    c->gameObject().SendMessage("Hurt", 3.0f);
    c->gameObject().SendMessage("Hurt");
    c->gameObject().SendMessage("Only", true);  // a bool does not fit a float receiver
    // Each message reaches one overload. If the fallback ran as well, noArg would be 2 after the
    // two "Hurt" messages.
    EXPECT_EQ(c->withArg, 1);
    EXPECT_EQ(c->noArg, 1);
    EXPECT_EQ(c->only, 0);
}

struct Fragile : eng::Behaviour {
    ENG_COMPONENT(Fragile)
    static void Describe(eng::ClassBuilder<Fragile>& c) { c.Receiver("Hit", &Fragile::Hit); }
    int hits = 0;
    // Destroy only marks the object, so the component stays valid for the later messages of the
    // same frame.
    void Hit() {
        ++hits;
        engine().Destroy(&gameObject());
    }
};

TEST(Messages, ReceiverThatDestroysItsObjectLetsTheSenderFinish) {
    eng::Engine e;
    auto* f = e.CreateObject("F")->AddComponent<Fragile>();
    for (int i = 0; i < 3; ++i) f->gameObject().SendMessage("Hit");
    EXPECT_EQ(f->hits, 3) << "destruction waits for the end of the frame";
    e.Tick(0.02f);
    // The component is freed by now, so only the engine is asked.
    EXPECT_TRUE(e.roots().empty());
}

}  // namespace
