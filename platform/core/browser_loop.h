// The browser's frame loop. In the WebAssembly build the page owns the loop: the engine
// ticks from a frame callback (requestAnimationFrame, through emscripten_set_main_loop)
// and never waits or sleeps itself. Desktop builds keep their own loop.
//
// For the page, the module exports tb_loop_frames() and tb_loop_tick_ms(): frame callbacks
// run so far and the milliseconds spent inside Engine::Tick over them; and tb_loop_uncapped(1),
// which runs frames as fast as the browser allows instead of at its display rate (the bench).
#pragma once

namespace eng {

class Engine;

#ifdef __EMSCRIPTEN__
/// Ticks `engine` once per browser frame with the measured real time step. Returns to the
/// browser at once without unwinding the caller's stack, so the caller's locals stay alive;
/// stops the callbacks when the engine asks to quit.
void RunBrowserLoop(Engine& engine);
/// The engine the browser loop ticks; null before RunBrowserLoop.
Engine* BrowserLoopEngine();
#endif

}  // namespace eng
