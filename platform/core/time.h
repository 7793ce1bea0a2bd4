// Frame and game time of an engine.
#pragma once

#include <cstdint>

namespace eng {

struct Time {
    float deltaTime = 0;          ///< seconds of game time this frame (fixed step inside physics steps)
    float unscaledDeltaTime = 0;  ///< seconds of real time this frame
    double time = 0;              ///< game clock: seconds of scaled time since start
    double unscaledTime = 0;      ///< seconds of real time since start
    double fixedTime = 0;         ///< game time of the last fixed step
    float timeScale = 1;          ///< 0 freezes fixed steps, game-time waits and scheduled calls
    float fixedDeltaTime = 0.02f; ///< seconds per fixed step
    float maximumDeltaTime = 1.0f / 3.0f;  ///< longest real frame counted, so a stall does not explode physics
    int targetFrameRate = -1;     ///< frames per second the main loop aims for; -1 runs as fast as the display allows
    int64_t frameCount = 0;       ///< frames completed
    bool inFixedStep = false;     ///< true while physics-step callbacks run
};

}  // namespace eng
