/*
 * Keeps started coroutines in a list and resumes those whose wait is over, in one slot during the
 * frame and another after render. Start takes over the coroutine frame and runs it to its first
 * wait; Resume then records when it may wake, and Due checks that against the clock. An ended
 * routine is just marked as stopped, and Compact drops it at the end of a pass so that indices
 * hold meanwhile.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace rr {

// Time comparisons allow for the rounding of summed frame deltas.
static constexpr double kTimeEpsilon = 1e-6;

void RoutineState::Destroy() {
  if (handle) handle.destroy();
  // An empty handle makes a second call harmless; destroying the same coroutine frame twice would
  // be undefined.
  handle = {};
  stopped = true;
}

bool RoutineHandle::IsRunning() const {
  auto s = state.lock();
  return s && !s->stopped;
}

void RoutineHandle::Stop() {
  auto s = state.lock();
  if (!s || s->stopped) return;
  if (s->running) {
    s->stopped = true;  // destroyed once it suspends
  } else {
    s->Destroy();
  }
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& r : routines) r->Destroy();
}

RoutineHandle RoutineScheduler::Start(SceneObject& owner, TimedRoutine routine) {
  auto r = std::make_shared<RoutineState>();
  r->handle = routine.Release();
  r->owner = &owner;
  if (!r->handle) return {};
  // Listed before its first run, so that a StopAll made from inside the routine finds it.
  routines.push_back(r);
  Resume(r);
  return RoutineHandle(r);
}

void RoutineScheduler::StopAll(const SceneObject& owner) {
  for (auto& r : routines) {
    if (r->owner != &owner || r->stopped) continue;
    // A coroutine frame cannot be destroyed while it executes, so a running one is marked and
    // Resume destroys it on return.
    if (r->running)
      r->stopped = true;
    else
      r->Destroy();
  }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& r) {
  r->running = true;
  r->handle.resume();
  r->running = false;
  // The promise is still readable after the body has ended, because final_suspend keeps the frame
  // until Destroy.
  auto& promise = r->handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      log.Error(std::string("routine on \"") + r->owner->name + "\" ended by an error: " + e.what());
    } catch (...) {
      log.Error("routine on \"" + r->owner->name + "\" ended by an unknown error");
    }
    r->Destroy();
    return;
  }
  if (r->stopped || r->handle.done()) {
    r->Destroy();
    return;
  }
  // With scaled time at 10.0, a scaled wait of 1.5 seconds gives a wakeAt of 11.5.
  switch (promise.wait) {
    case WaitKind::RealSeconds: r->wakeAt = time.realTime + promise.seconds; break;
    case WaitKind::ScaledSeconds: r->wakeAt = time.time + promise.seconds; break;
    case WaitKind::NextFrame:
    case WaitKind::EndOfFrame:
    case WaitKind::Until:
    case WaitKind::None: break;
  }
  // Timed waits check this as well, so even a wait of zero seconds lasts until a later frame.
  r->wakeAfterFrame = time.frameCount;
}

bool RoutineScheduler::Due(const RoutineState& r, bool endOfFrame) const {
  if (r.stopped || !r.handle) return false;
  const auto& p = r.handle.promise();
  if (endOfFrame) return p.wait == WaitKind::EndOfFrame;
  switch (p.wait) {
    case WaitKind::RealSeconds: return time.realTime + kTimeEpsilon >= r.wakeAt && time.frameCount > r.wakeAfterFrame;
    case WaitKind::ScaledSeconds: return time.time + kTimeEpsilon >= r.wakeAt && time.frameCount > r.wakeAfterFrame;
    case WaitKind::NextFrame: return time.frameCount > r.wakeAfterFrame;
    case WaitKind::Until: return !p.until || p.until();
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::RunFrameSlot() {
  // Routines started during this pass wait for the next one.
  const size_t count = routines.size();
  // Indexing and the copied pointer stay valid when a resumed routine starts another and the list
  // grows.
  for (size_t i = 0; i < count; ++i) {
    auto r = routines[i];
    if (Due(*r, false)) Resume(r);
  }
  Compact();
}

void RoutineScheduler::RunEndOfFrameSlot() {
  const size_t count = routines.size();
  for (size_t i = 0; i < count; ++i) {
    auto r = routines[i];
    if (Due(*r, true)) {
      // Each routine is visited once a pass, so waiting for the end of frame again means the next one.
      Resume(r);
    }
  }
  Compact();
}

void RoutineScheduler::Compact() {
  routines.erase(std::remove_if(routines.begin(), routines.end(), [](const auto& r) { return r->stopped; }),
                 routines.end());
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(routines.begin(), routines.end(), [](const auto& r) { return !r->stopped; }));
}

}  // namespace rr
