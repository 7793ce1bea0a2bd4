// An engine with the input module (and the tests' one world builder's idle physics world,
// tests/support/test_world.h), stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "tests/support/test_world.h"

class InputFixture : public ::testing::Test {
protected:
    InputFixture() { input = world.AddInput(); }
    void Frame() { engine.Tick(0.02f); }

    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::Input* input = nullptr;
};
