// A component that records the moments and messages it receives, shared by the core tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"

struct Journal {
    std::vector<std::string> lines;
    bool Has(const std::string& l) const {
        for (auto& x : lines)
            if (x == l) return true;
        return false;
    }
};

class Probe : public eng::Behaviour {
public:
    ENG_COMPONENT(Probe)
    static void Describe(eng::ClassBuilder<Probe>& c) {
        c.Field("label", &Probe::label);
        c.Field("amount", &Probe::amount);
        c.Field("target", &Probe::target);
        c.Field("buddy", &Probe::buddy);
        c.Field("list", &Probe::list);
        c.Receiver("Ping", &Probe::Ping);
        c.Receiver("Hurt", &Probe::Hurt);
        c.Receiver("Flag", &Probe::Flag);
        c.Receiver("Tick", &Probe::Ping);
    }
    std::string label = "p";
    float amount = 0;
    eng::Ref<eng::GameObject> target;
    eng::Ref<Probe> buddy;
    std::vector<eng::Ref<eng::GameObject>> list;
    Journal* journal = nullptr;  // set by tests after creation or through a shared one

    static inline Journal* shared = nullptr;

    void Note(const std::string& what) {
        Journal* j = journal ? journal : shared;
        if (j) j->lines.push_back(label + ":" + what);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnGui() override { Note("gui"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Ping() { Note("ping"); }
    void Hurt(float a) {
        amount += a;
        Note("hurt");
    }
    void Flag(bool b) { Note(b ? "flag-true" : "flag-false"); }
};

/// Installs a journal that every Probe writes to for the life of the fixture.
struct JournalScope {
    Journal journal;
    JournalScope() { Probe::shared = &journal; }
    ~JournalScope() { Probe::shared = nullptr; }
};
