// Spins a decorative object about its own axes by a fixed step each frame, so the spin follows
// the frame rate rather than the clock.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class ObjectRotator : public Component {
 public:
  // Weights of the rotation about the object's own x, y and z axes.
  Vec3 direction{0.0f};
  // Degrees per frame per unit of direction.
  float speed = 10.0f;

  void OnFrame() override;
};

}  // namespace rr
