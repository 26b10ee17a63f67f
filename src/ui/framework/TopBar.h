// The bar above the menu and result screens: the screen's title, the coin balance (counted over
// one second of real time whenever it changes), the avatar button, back, settings, the daily reward
// and free coins for a rewarded video. The driving HUDs hide it while a level is driven and bring
// it back when they are covered. One per scene that has screens; a button whose screen the scene
// does not hold (the daily reward and the avatars inside a level) is not shown there.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Text.h"
#include "progress/Subscription.h"

namespace rr {

class Button;
class CanvasGroup;
class Image;

class TopBar : public Component {
 public:
  static inline Ref<TopBar> Instance;

  Ref<Text> text_topBarTitle;
  Ref<Text> text_freeCurrencyReward;
  Ref<Image> Image_AvatarButton;
  Ref<Text> text_coins;
  Ref<SceneObject> buttonBack;
  // Drawn at 40 % while no rewarded video is ready; a press still asks for one.
  Ref<Button> button_freeCoins;
  Ref<CanvasGroup> freeCoinsLook;
  Ref<SceneObject> button_dailyReward;
  Ref<SceneObject> button_avatar;
  static constexpr float kNoVideoAlpha = 0.4f;
  // The picture shown while no avatar picture of the chosen avatar is found.
  std::string defaultAvatarSprite = "ui/truck";

  // 1234567 -> "1,234,567".
  static std::string WithThousands(int value);

  // Logs "Coins Edited", refreshes the avatar picture and the free-coins amount, and counts the
  // balance from previousCoinsValue to the stored one over 1 s of real time.
  void UpdateUI(int previousCoinsValue);
  void SetTitle(const std::string& title);
  // Hide / show the back button; each gives a medium haptic impact.
  void HideButtonBack();
  void ShowButtonBack();
  // Show or hide the bar's own object.
  void Show();
  void Hide();

  void Button_SettingsClicked();
  void Button_DailyRewardClicked();
  void Button_BackClicked();
  void Button_AvatarClicked();
  // Asks for a rewarded video; when one completes, freeCurrencyReward coins. With none ready
  // nothing shows and the ads manager loads one.
  void Button_AddFreeCoinsClicked();
  // Whether a rewarded video can be shown now.
  static bool IsVideoReady();

  // The first bar registers; a later duplicate destroys its own object.
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  Subscription coinsChanged;
  TweenHandle counting;
};

}  // namespace rr
