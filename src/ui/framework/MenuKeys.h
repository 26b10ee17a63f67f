// Keyboard and gamepad on the menus and the screens of a level: Escape (and the gamepad's B) presses
// the current screen's back button, or else goes back from any screen but the first (unless
// `backFromAnyScreen` is off, as in a level, where Escape pauses and B is the reverse gear); Enter
// (and the gamepad's A) presses the button the focus ring is on, else the current screen's main
// button, which is also where the ring's first press starts. A button that spends coins
// (PressConfirm) asks first in `confirm`, with the answer on No; Escape or B then answers No.
#pragma once

#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/framework/ZorScreenName.h"

namespace rr {

class Button;
class ConfirmPopUp;
class FocusRing;

class MenuKeys : public Component {
 public:
  std::map<ZorScreenName, Ref<Button>> primaryButtons;
  // Buttons that stand in for a screen's main button while they are shown (the daily reward's
  // COLLECT over its CLAIM, the garage's BUY where LET'S GO is for an owned truck): the first one
  // shown is the main button.
  std::map<ZorScreenName, std::vector<Ref<Button>>> standIns;
  std::map<ZorScreenName, Ref<Button>> backButtons;
  bool backFromAnyScreen = true;
  Ref<FocusRing> ring;
  Ref<ConfirmPopUp> confirm;
  // The current screen's main button; nullptr when it has none.
  Button* PrimaryButton() const;
  void OnStart() override;
  void OnFrame() override;

 private:
  // Presses `button` as Enter does: a purchase asks first.
  void Press(Button& button);
};

}  // namespace rr
