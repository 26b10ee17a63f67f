// Keyboard and gamepad on the menus and the screens of a level: Escape (and the gamepad's B) presses
// the current screen's back button, or else goes back from any screen but the first (unless
// `backFromAnyScreen` is off, as in a level, where Escape pauses and B is the reverse gear); Enter
// (and the gamepad's A) presses the button the focus ring is on, else the current screen's main
// button, which is also where the ring's first press starts.
#pragma once

#include <map>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/framework/ZorScreenName.h"

namespace rr {

class Button;
class FocusRing;

class MenuKeys : public Component {
 public:
  std::map<ZorScreenName, Ref<Button>> primaryButtons;
  std::map<ZorScreenName, Ref<Button>> backButtons;
  bool backFromAnyScreen = true;
  Ref<FocusRing> ring;
  // The current screen's main button; nullptr when it has none.
  Button* PrimaryButton() const;
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace rr
