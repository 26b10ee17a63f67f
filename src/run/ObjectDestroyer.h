// Removes its object a fixed time after the object starts (a puff of smoke, a one-off marker).
#pragma once

#include "platform/core/Component.h"

namespace rr {

class ObjectDestroyer : public Component {
 public:
  // Seconds of scaled time the object lives after it starts.
  float timeToDestroy = 2.0f;

  void OnStart() override;
  void OnDestroy() override;

 private:
  void Check();
  double destroyAt = 0.0;
  int hookId = 0;
};

}  // namespace rr
