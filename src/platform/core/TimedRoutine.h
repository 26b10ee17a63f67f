// Routines: C++20 coroutines that read like the waits they describe.
//
//   TimedRoutine FailDelay() {
//     co_await WaitRealSeconds(1.5f);
//     OpenScreen(...);
//   }
//
// A routine is started on a scene object (SceneObject::StartRoutine); it runs at once up to its
// first wait, then resumes in the routines slot of the frame (end-of-frame waits after render).
// It ends when it returns, when its handle stops it, or when its object is deactivated or
// destroyed. A routine may start a fresh copy of itself as its last step to repeat; the copy has
// a handle of its own (a loop inside one routine keeps one handle).
// Write routines as member functions or free functions: a coroutine lambda's captures die with
// the lambda object, so never start one from a temporary capturing lambda.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace rr {

enum class WaitKind { None, RealSeconds, ScaledSeconds, NextFrame, EndOfFrame, Until };

class TimedRoutine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> until;
    std::exception_ptr error;

    TimedRoutine get_return_object() { return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  TimedRoutine(TimedRoutine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  TimedRoutine& operator=(TimedRoutine&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  TimedRoutine(const TimedRoutine&) = delete;
  ~TimedRoutine() {
    if (handle) handle.destroy();
  }
  // Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle, {}); }

 private:
  explicit TimedRoutine(Handle h) : handle(h) {}
  Handle handle;
};

namespace detail {
struct Wait {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedRoutine::Handle h) {
    h.promise().wait = kind;
    h.promise().seconds = seconds;
    h.promise().until = std::move(until);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of real time: completes at any time scale, 0 included.
inline detail::Wait WaitRealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
// Waits this many seconds of scaled time: never completes while the time scale is 0.
inline detail::Wait WaitSeconds(double seconds) { return {WaitKind::ScaledSeconds, seconds, {}}; }
// Resumes in the next frame's routines slot.
inline detail::Wait WaitNextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
// Resumes after this frame has been rendered.
inline detail::Wait WaitEndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
// Resumes in the first routines slot in which `condition` holds (checked once a frame).
inline detail::Wait WaitUntil(std::function<bool()> condition) { return {WaitKind::Until, 0.0, std::move(condition)}; }

struct RoutineState;

// Names one started routine; stopping it through here is safe at any time, also after it ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state(std::move(s)) {}
  bool IsRunning() const;
  void Stop();

 private:
  std::weak_ptr<RoutineState> state;
};

}  // namespace rr
