// A chaser of three guiding arrows: they light up one after another, stay lit together for a
// moment, go dark and start again, for as long as the object lives. Counts real time.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rr {

class ArrowAnimator : public Component {
 public:
  // Entries 0, 1 and 2 are animated; the list must hold at least three.
  std::vector<Ref<SceneObject>> arrowObjects;
  // Seconds between two steps of the chase.
  float activateTime = 0.0f;

  void OnStart() override;

 private:
  TimedRoutine Chase();
  void Show(size_t index, bool on);
};

}  // namespace rr
