// The revive offer, a full screen over the failed screen: continue the run for coins or by a
// rewarded video, give up (back to the failed screen, shown afresh) or restart.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace rr {

class Button;
class MenuKeys;

class Screen_Revive : public Component {
 public:
  Ref<SceneObject> button_noThanks;
  Ref<Text> text_reviveCurrencyCost;
  std::string text_Title = "Continue?";
  // Drawn faint while they cannot act: too few coins, no video ready.
  Ref<SceneObject> buttonReviveCurrency;
  Ref<SceneObject> buttonReviveVideo;
  // The panel's heading, which says the title too.
  Ref<Text> text_Heading;
  // Keyboard and gamepad: the screen's main button (where the focus ring starts and what Enter
  // presses) is one the player can use: the coins when they are enough, else the video when one
  // is ready, else giving up.
  Ref<MenuKeys> menuKeys;
  Ref<Button> buttonNoThanks;

  // The price is the saved-data manager's reviveCurrencyCost (2000 without one).
  static int Price();

  void Button_ReviveFromCurrencyClicked();
  // Revives only after a rewarded video watched to the end.
  void Button_ReviveFromVideoAdClicked();
  void Button_NoThanksClicked();
  void Button_RestartClicked();

  void OnActivate() override;
  void OnFrame() override;

 private:
  // Closes this screen and continues the run (which closes the failed screen too).
  void Revive();
  void PickMainButton();
};

}  // namespace rr
