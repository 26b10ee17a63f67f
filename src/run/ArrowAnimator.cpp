#include "run/ArrowAnimator.h"

namespace rr {

void ArrowAnimator::OnStart() { StartRoutine(Chase()); }

void ArrowAnimator::Show(size_t index, bool on) {
  if (index < arrowObjects.size())
    if (auto* a = arrowObjects[index].Get()) a->SetActive(on);
}

TimedRoutine ArrowAnimator::Chase() {
  // One loop instead of a restarted copy: the routine ends with the object all the same.
  for (;;) {
    co_await WaitNextFrame();
    for (size_t i = 0; i < arrowObjects.size(); ++i) Show(i, false);
    co_await WaitRealSeconds(activateTime);
    Show(0, true);
    co_await WaitRealSeconds(activateTime);
    Show(1, true);
    co_await WaitRealSeconds(activateTime);
    Show(2, true);
    co_await WaitRealSeconds(activateTime / 2.0f);
  }
}

}  // namespace rr
