// Fixes the graphics quality level once, when the app starts: index 3 of the game's quality levels
// (or the one the command line asked for), expensive changes included. It has no per-frame work.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class ZorQualityLevelController : public Component {
 public:
  static inline Ref<ZorQualityLevelController> Instance;
  static constexpr int DefaultLevel = 3;

  // The first controller registers, survives scene loads and sets the level; a later one
  // destroys its own object.
  void OnCreate() override;
};

}  // namespace rr
