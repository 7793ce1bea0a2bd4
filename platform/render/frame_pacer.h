// Paces the main loop of a game in a window: one frame per 1/targetFrameRate seconds, and
// hardly any frames while nothing on the screen can change.
//
//   eng::FramePacer pacer;
//   while (running) { engine.Tick(dt); pacer.Wait(engine); }
//
// Wait() sleeps until the next frame is due: the engine's Time::targetFrameRate, or
// kDefaultFrameRate when that is unset (the window asks for vsync as well, where the driver
// has it; the sleep caps the rate where it has not). A frame is idle when play is frozen
// (time scale 0) or the camera drew nothing (a menu of widgets only), and no input came for
// kIdleAfterSeconds: then Wait() waits for input, up to kIdleFrameSeconds, instead of drawing
// the same frame again. Without a window it returns at once.
#pragma once

#include <chrono>

namespace eng {

class Engine;

class FramePacer {
public:
    static constexpr int kDefaultFrameRate = 60;
    static constexpr double kIdleAfterSeconds = 0.5;
    static constexpr double kIdleFrameSeconds = 0.25;

    FramePacer();
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    void Wait(Engine& engine);

    /// Seconds from the start of the last frame to the start of the next.
    static double FrameSeconds(int targetFrameRate, bool idle);
    /// Nothing on the screen can change: frozen time or nothing 3D drawn, and no input for a while.
    static bool Idle(float timeScale, bool drewScene, double secondsSinceInput);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart_;
    Clock::time_point lastInput_;
    bool watching_ = false;
};

}  // namespace eng
