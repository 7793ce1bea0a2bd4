#include "platform/render/frame_pacer.h"

#include <thread>

#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/render/render_module.h"

namespace eng {

namespace {
constexpr Uint32 kPollSentinel = 0x7F00;  // SDL_POLLSENTINEL: SDL's own marker, queued on every poll

// Called by SDL for every event it queues, before the input module takes them.
int NoteInput(void* userdata, SDL_Event* event) {
    if (event->type == kPollSentinel) return 0;
    if (event->type != SDL_WINDOWEVENT || event->window.event != SDL_WINDOWEVENT_MOVED)
        *static_cast<std::chrono::steady_clock::time_point*>(userdata) = std::chrono::steady_clock::now();
    return 0;
}
}  // namespace

FramePacer::FramePacer() : frameStart_(Clock::now()), lastInput_(frameStart_) {}

FramePacer::~FramePacer() {
    if (watching_) SDL_DelEventWatch(NoteInput, &lastInput_);
}

double FramePacer::FrameSeconds(int targetFrameRate, bool idle) {
    if (idle) return kIdleFrameSeconds;
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate);
}

bool FramePacer::Idle(float timeScale, bool drewScene, double secondsSinceInput) {
    return (timeScale <= 0 || !drewScene) && secondsSinceInput >= kIdleAfterSeconds;
}

void FramePacer::Wait(Engine& engine) {
    auto* render = engine.Get<RenderModule>();
    if (!render || render->output() != RenderOutput::Window) return;
    if (!watching_) {
        SDL_AddEventWatch(NoteInput, &lastInput_);
        watching_ = true;
    }
    const FrameStats& stats = render->lastFrameStats();
    const bool drewScene = stats.drawCalls > 0 || stats.particles > 0;
    const auto now = Clock::now();
    const bool idle = Idle(engine.time().timeScale, drewScene, std::chrono::duration<double>(now - lastInput_).count());
    const auto due = frameStart_ + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(FrameSeconds(engine.time().targetFrameRate, idle)));
    if (idle) {
        // wake at once for input: a key or a touch is answered in the next frame
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
        if (ms > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    } else {
        std::this_thread::sleep_until(due);
    }
    // A frame that ran long (or input that woke an idle wait) starts the next at once, with no catching up.
    const auto after = Clock::now();
    frameStart_ = after > due + std::chrono::milliseconds(2) || after < due ? after : due;
}

}  // namespace eng
