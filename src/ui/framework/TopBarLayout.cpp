/*
 * Creates the bar's objects from left to right and hands the ones TopBar updates or hides to its
 * fields. The TopBar component is added first, because every button's listener is bound to it. All
 * positions are fixed offsets from the bar's left or right edge, so widening one widget means
 * moving its neighbours. Texts start empty and are filled later through TopBar.
 */
#include "ui/framework/TopBarLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UiFactory.h"

namespace rr {

using F = UiFactory;

TopBar& TopBarLayout::Build(SceneObject& canvas) {
  SceneObject& o = F::Node(canvas, "TopBar", {0.5f, 0.0f}, {0, 0}, {1920, 190});
  auto& bar = o.AddComponent<TopBar>();
  Button& back = F::SquareButton(o, "Back", {0.0f, 0.0f}, {40, 30}, 130, "ui/arrow-left");
  back.AddListener(F::Call(bar, &TopBar::Button_BackClicked));
  bar.buttonBack = back.Object();
  bar.text_topBarTitle = F::Caption(o, "Title", {0.0f, 0.0f}, {200, 30}, {840, 130}, "", 68, TextAlign::Center, true);

  // The right-hand group is placed by right edges with gaps of 20: settings ends at -40 and is 130
  // wide, so the daily reward ends at -190, the avatar at -340 and the coins at -490.
  SceneObject& coins = F::Node(o, "Coins", {1.0f, 0.0f}, {-490, 30}, {400, 130});
  F::Panel(coins);
  Image& coin = F::Node(coins, "Icon", {0.0f, 0.5f}, {20, 0}, {80, 80}).AddComponent<Image>(Color{}, "ui/coin");
  coin.raycastTarget = false;
  bar.text_coins = F::Caption(coins, "Value", {0.0f, 0.5f}, {110, 0}, {170, 90}, "", 56, TextAlign::Left, true);
  // Its left side is at 400 - 10 - 110 = 280, just where the coin value ends (110 + 170).
  SceneObject& free = F::Node(coins, "FreeCoins", {1.0f, 0.5f}, {-10, 0}, {110, 110});
  Button& freeButton = F::IconButton(free, Color::Rgb(Palette::kGo));
  Image& video = F::Node(free, "Icon", {0.5f, 0.0f}, {0, 8}, {60, 60}).AddComponent<Image>(Color{}, "ui/video");
  video.raycastTarget = false;
  bar.text_freeCurrencyReward =
      F::Caption(free, "Reward", {0.5f, 1.0f}, {0, -4}, {110, 36}, "", 28, TextAlign::Center, true);
  freeButton.AddListener(F::Call(bar, &TopBar::Button_AddFreeCoinsClicked));
  bar.button_freeCoins = freeButton;
  // Placed on the object that holds the icon and the amount, so one alpha dims the whole button.
  bar.freeCoinsLook = free.AddComponent<CanvasGroup>();

  // No icon here: the picture is a separate child, since TopBar replaces its sprite with the
  // chosen avatar.
  Button& avatar = F::SquareButton(o, "Avatar", {1.0f, 0.0f}, {-340, 30}, 130, nullptr);
  bar.button_avatar = avatar.Object();
  avatar.AddListener(F::Call(bar, &TopBar::Button_AvatarClicked));
  SceneObject& picture = F::Node(avatar.Object(), "Picture", {0.5f, 0.5f}, {0, 0}, {96, 96});
  Image& avatarImage = picture.AddComponent<Image>(Color{}, "ui/truck");
  avatarImage.preserveAspect = true;
  avatarImage.raycastTarget = false;
  bar.Image_AvatarButton = avatarImage;
  Button& daily = F::SquareButton(o, "DailyReward", {1.0f, 0.0f}, {-190, 30}, 130, "ui/gift");
  daily.AddListener(F::Call(bar, &TopBar::Button_DailyRewardClicked));
  bar.button_dailyReward = daily.Object();
  // Not stored in the bar, which does not hide or change it.
  F::SquareButton(o, "Settings", {1.0f, 0.0f}, {-40, 30}, 130, "ui/settings")
      .AddListener(F::Call(bar, &TopBar::Button_SettingsClicked));
  return bar;
}

}  // namespace rr
