// Clicks the button on its object when the bound action's key or gamepad button goes down, while
// the object is active (the pause screen's Resume answers P, Escape and Start).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/InputBindings.h"

namespace rr {

class KeyShortcut : public Component {
 public:
  InputAction action = InputAction::Pause;

  void OnActivate() override;
  void OnFrame() override;

 private:
  // The press that opened the screen is not also the press that closes it.
  long long activatedFrame = -1;
};

}  // namespace rr
