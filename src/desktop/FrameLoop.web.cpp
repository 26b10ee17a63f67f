// The browser's frame loop: each animation frame runs one of the host's, and the page hears of
// the first (window.rigrunStarted, which takes the loading screen away).
#include "desktop/FrameLoop.h"

#include <emscripten.h>

#include "desktop/DesktopHost.h"

namespace rr {
namespace {

struct LoopState {
  DesktopHost* host = nullptr;
  double lastMs = 0.0;
  bool started = false;
};

void OneFrame(void* arg) {
  auto& s = *static_cast<LoopState*>(arg);
  const double now = emscripten_get_now();
  const float real = static_cast<float>((now - s.lastMs) / 1000.0);
  s.lastMs = now;
  if (!s.host->RunFrame(real)) {
    emscripten_cancel_main_loop();
    s.host->FinishRun();
    return;
  }
  if (!s.started) {
    s.started = true;
    EM_ASM({
      if (typeof window !== "undefined" && window.rigrunStarted) window.rigrunStarted();
    });
  }
}

}  // namespace

int FrameLoop::Run(DesktopHost& host) {
  // The loop outlives this call: the page calls OneFrame long after Run has unwound.
  static LoopState state;
  state = {&host, emscripten_get_now(), false};
  // 0: the browser's own rate (requestAnimationFrame); 1: Run does not return, so what main holds
  // (the game, the host) lives on.
  emscripten_set_main_loop_arg(OneFrame, &state, 0, 1);
  return 0;
}

}  // namespace rr
