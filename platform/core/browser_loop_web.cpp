// The browser's frame loop (WebAssembly build only; see browser_loop.h).
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/core/browser_loop.h"
#include "platform/core/engine.h"

namespace eng {
namespace {

struct LoopState {
    Engine* engine = nullptr;
    double lastMs = -1;
    double frames = 0;
    double tickMs = 0;
};

LoopState& State() {
    static LoopState state;
    return state;
}

void Frame(void* arg) {
    auto& s = *static_cast<LoopState*>(arg);
    const double now = emscripten_get_now();
    // A hidden tab gets no frames; coming back must not feed one huge step to the game.
    const double dtMs = s.lastMs < 0 ? 1000.0 / 60.0 : std::clamp(now - s.lastMs, 0.0, 100.0);
    s.lastMs = now;
    s.engine->Tick(static_cast<float>(dtMs / 1000.0));
    s.tickMs += emscripten_get_now() - now;
    s.frames += 1;
    if (s.engine->quitRequested()) emscripten_cancel_main_loop();
}

}  // namespace

Engine* BrowserLoopEngine() { return State().engine; }

void RunBrowserLoop(Engine& engine) {
    LoopState& s = State();
    s.engine = &engine;
    s.lastMs = -1;
    // fps 0: the browser's own frame rate; simulate_infinite_loop: the caller's stack stays.
    emscripten_set_main_loop_arg(Frame, &s, 0, 1);
}

}  // namespace eng

// For the page: frames run and the milliseconds spent in them, for the frame-rate bench.
extern "C" EMSCRIPTEN_KEEPALIVE double tb_loop_frames() { return eng::State().frames; }
extern "C" EMSCRIPTEN_KEEPALIVE double tb_loop_tick_ms() { return eng::State().tickMs; }
// For the bench: frames as fast as the browser runs them (1) or at its display rate again (0).
extern "C" EMSCRIPTEN_KEEPALIVE void tb_loop_uncapped(int on) {
    if (on) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    else emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

#endif  // __EMSCRIPTEN__
