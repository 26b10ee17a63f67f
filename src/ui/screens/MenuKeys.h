// Keyboard and gamepad on the menus: Escape goes back from any screen but the first, Enter (and
// the gamepad's Y) presses the current screen's main button.
#pragma once

#include <map>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/framework/ZorScreenName.h"

namespace rr {

class Button;

class MenuKeys : public Component {
 public:
  std::map<ZorScreenName, Ref<Button>> primaryButtons;
  void OnFrame() override;
};

}  // namespace rr
