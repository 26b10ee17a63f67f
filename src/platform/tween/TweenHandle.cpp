/*
 * Reaches the tween's shared state through a weak pointer, so settings take effect when
 * TweenRunner::Update next reads them. Once the state is gone, setters do nothing and still return
 * the handle for chaining.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenRunner.h"

namespace rr {

TweenHandle& TweenHandle::RealTime(bool real) {
  if (auto s = state.lock()) s->realTime = real;
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto s = state.lock()) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto s = state.lock()) s->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnStep(std::function<void(float)> callback) {
  if (auto s = state.lock()) s->onStep = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::Delay(float seconds) {
  if (auto s = state.lock()) s->delay = seconds;
  return *this;
}

bool TweenHandle::IsRunning() const {
  auto s = state.lock();
  return s && !s->finished;
}

// Only marks the state: the target keeps its last applied value, and Update later drops the tween.
void TweenHandle::Stop() {
  if (auto s = state.lock()) s->finished = true;
}

}  // namespace rr
