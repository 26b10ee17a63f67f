// What a fail zone or a hurdle tells the player who ran into it ("You drove into the ravine", "You
// hit the barrier"); one without it says the level controller's default for its kind.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace rr {

class FailZone : public Component {
 public:
  FailZone() = default;
  explicit FailZone(std::string text) : message(std::move(text)) {}
  std::string message;
};

}  // namespace rr
