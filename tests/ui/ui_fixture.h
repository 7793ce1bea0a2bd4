// An engine with input, a GPU-less screen of a chosen size and the UI module, from the tests'
// one world builder (tests/support/test_world.h) and stepped by hand, plus a component that
// records the messages it gets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui.h"
#include "tests/support/test_world.h"

/// Answers "Ping" (no argument), "Amount" (float), "Flag" (bool), "Name" (text) and "Show" (object).
class MessageLog : public eng::Behaviour {
public:
    ENG_COMPONENT(MessageLog)
    static void Describe(eng::ClassBuilder<MessageLog>& c) {
        c.Receiver("Ping", &MessageLog::Ping);
        c.Receiver("Amount", &MessageLog::Amount);
        c.Receiver("Flag", &MessageLog::Flag);
        c.Receiver("Name", &MessageLog::Name);
        c.Receiver("Show", &MessageLog::Show);
    }
    void Ping() { got.push_back("Ping"); }
    void Amount(float v) { got.push_back("Amount " + std::to_string(v)); }
    void Flag(bool b) { got.push_back(b ? "Flag true" : "Flag false"); }
    void Name(std::string_view s) { got.push_back("Name " + std::string(s)); }
    void Show(eng::GameObject* o) { got.push_back("Show " + (o ? o->name() : std::string("nothing"))); }
    std::vector<std::string> got;
};

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(int width = 800, int height = 480) {
        render = world.AddScreen(width, height);  // no GPU: only the screen size
        input = world.AddInput();
        ui = world.AddUi();
    }

    void Frame(float dt = 0.02f) { engine.Tick(dt); }

    /// A canvas object (800 × 480 reference) at the top level.
    eng::GameObject* MakeCanvas(const char* name = "Canvas") {
        auto* o = engine.CreateObject(name);
        o->AddComponent<eng::Canvas>();
        return o;
    }
    /// A child with a fixed layout: `size` at `position` from its parent's top-left.
    eng::GameObject* MakeBox(eng::GameObject* parent, const char* name, eng::Vec2 position, eng::Vec2 size) {
        auto* o = engine.CreateObject(name, parent);
        auto* l = o->AddComponent<eng::RectLayout>();
        l->anchorMin = l->anchorMax = l->pivot = eng::Vec2(0, 0);
        l->position = position;
        l->size = size;
        return o;
    }
    /// A full tap (down in one frame, up in the next) at the centre of an object.
    void Tap(const eng::GameObject& o) {
        eng::Vec2 p;
        ASSERT_TRUE(ui->TouchPointOf(o, p)) << o.name() << " is not laid out";
        TapAt(p);
    }
    void TapAt(eng::Vec2 touchPoint) {
        input->ScriptTouchDown(0, touchPoint);
        Frame();
        input->ScriptTouchUp(0);
        Frame();
    }

    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::RenderModule* render = nullptr;
    eng::Input* input = nullptr;
    eng::Ui* ui = nullptr;
};
