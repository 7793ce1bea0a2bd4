// An engine with only the input module, stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"

class InputFixture : public ::testing::Test {
protected:
    InputFixture() {
        engine.log().StartCapture();
        input = engine.AddSubsystem(std::make_unique<eng::Input>(engine.log()));
    }
    void Frame() { engine.Tick(0.02f); }

    eng::Engine engine;
    eng::Input* input = nullptr;
};
