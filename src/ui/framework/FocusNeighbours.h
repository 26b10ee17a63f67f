// The buttons the focus ring goes to from this button's object, one per direction, where the
// nearest button that way is not the one a player wants next (on the win screen, up from NEXT is
// the doubling offer, not the top bar). A neighbour that cannot be pressed now is passed over and
// the ring takes the nearest button that way.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rr {

class Button;

class FocusNeighbours : public Component {
 public:
  Ref<Button> up, down, left, right;

  // The neighbour for a step along one screen axis (y grows downwards); nullptr when none is set.
  Button* Toward(Vec2 direction) const {
    if (direction.x > 0.5f) return right.Get();
    if (direction.x < -0.5f) return left.Get();
    if (direction.y > 0.5f) return down.Get();
    if (direction.y < -0.5f) return up.Get();
    return nullptr;
  }
};

}  // namespace rr
