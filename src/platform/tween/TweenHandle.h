// Names one running tween; set its clock and callbacks right after starting it. Every call is
// safe after the tween has ended.
#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace rr {

struct TweenState;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenState> s) : state(std::move(s)) {}

  // Counts real time instead of scaled time: runs on at time scale 0.
  TweenHandle& RealTime(bool real = true);
  TweenHandle& SetEase(Ease ease);
  // Called once with the end value applied. Not called when the tween is stopped or its target dies.
  TweenHandle& OnComplete(std::function<void()> callback);
  // Called after every step with the eased progress in [0, 1] (beyond, for overshooting curves).
  TweenHandle& OnStep(std::function<void(float)> callback);
  // Waits this long (in the tween's own clock) before moving.
  TweenHandle& Delay(float seconds);

  bool IsRunning() const;
  void Stop();

 private:
  std::weak_ptr<TweenState> state;
};

}  // namespace rr
