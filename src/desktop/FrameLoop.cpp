#include "desktop/FrameLoop.h"

#include <chrono>
#include <thread>

#include "desktop/DesktopHost.h"

namespace rr {

int FrameLoop::Run(DesktopHost& host) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  // The pacer's deadlines follow one another a period apart, so that a sleep which wakes late
  // shortens the next wait instead of slowing the whole run (60.0 frames a second, not 59.5).
  auto deadline = last;
  while (true) {
    const auto now = Clock::now();
    const float real = std::chrono::duration<float>(now - last).count();
    last = now;
    if (!host.RunFrame(real)) break;
    // Keep to the target frame rate instead of spinning (a no-op when vsync already waited).
    const int target = host.PacedFrameRate();
    if (target > 0) {
      const auto period = std::chrono::nanoseconds(1000000000LL / target);
      deadline += period;
      // More than a frame behind (a slow frame, a stall): start afresh rather than rush to catch up.
      if (Clock::now() > deadline + period) deadline = Clock::now();
      std::this_thread::sleep_until(deadline);
    }
  }
  return host.FinishRun();
}

}  // namespace rr
