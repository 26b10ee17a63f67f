// What a fail zone tells the player who drove into it ("You drove into the ravine"); a fail zone
// without one says the level controller's default.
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
