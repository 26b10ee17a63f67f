// The top bar: its widgets, the coin counter and its buttons.
#include "ui/framework/TopBar.h"

#include "ads/ZorAdsManager.h"
#include "platform/application/Application.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/AppDataManager.h"
#include "progress/SaveKeys.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/GUIManager.h"
#include "progress/SaveTransaction.h"

namespace rr {

std::string TopBar::WithThousands(int value) {
  const bool negative = value < 0;
  // Widened before the sign is flipped, because the lowest int has no positive counterpart in int.
  std::string digits = std::to_string(negative ? -static_cast<long long>(value) : static_cast<long long>(value));
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[static_cast<size_t>(i)];
    // n - 1 - i is the number of digits still to come. For 1234567 a comma follows the digits at i
    // = 0 (6 left) and i = 3 (3 left); at i = 6 none are left, and the second test keeps a comma
    // off the end.
    if ((n - 1 - i) % 3 == 0 && i != n - 1) out += ',';
  }
  return negative ? "-" + out : out;
}

void TopBar::OnCreate() {
  // A bar that fails to claim the instance returns before subscribing, so coin changes do not
  // reach it.
  if (!ClaimInstance(Instance, *this)) return;
  // The new balance passed as the second argument is ignored, as UpdateUI reads the stored one
  // itself.
  coinsChanged = AppDataManager::OnCoinsChanged(GetWorld(), [this](int previous, int) {
    if (Instance.Get() == this) UpdateUI(previous);
  });
}

void TopBar::OnStart() {
  if (Instance.Get() != this) return;
  // The scene's screens are collected by now: a button opening a screen the scene lacks goes.
  if (const GUIManager* gui = GUIManager::Instance.Get()) {
    if (auto* b = button_dailyReward.Get()) b->SetActive(gui->FindPanel(ZorScreenName::DailyReward) != nullptr);
    if (auto* b = button_avatar.Get()) b->SetActive(gui->FindPanel(ZorScreenName::Avatar) != nullptr);
  }
  // The current balance passed as the previous one makes both values equal, so the number is
  // written at once without counting up.
  UpdateUI(AppDataManager::COINS(GetWorld()));
  GetWorld().log.Info("Topbar Stared");
}

void TopBar::OnFrame() {
  // Polled each frame, as a video can become ready at any time. Only the look changes; the button
  // stays pressable.
  if (auto* look = freeCoinsLook.Get()) look->alpha = IsVideoReady() ? 1.0f : kNoVideoAlpha;
}

void TopBar::UpdateUI(int previousCoinsValue) {
  World& world = GetWorld();
  world.log.Info("Coins Edited");
  if (auto* avatar = Image_AvatarButton.Get()) {
    const KeyValueStore* store = world.GetService<KeyValueStore>();
    const int id = store ? store->GetInt(SaveKeys::SG_CURRENTAVATAR, 0) : 0;
    const std::string picture = "Avatars-assets/" + std::to_string(id);
    const Application* app = world.GetService<Application>();
    // The default picture also covers a world without an Application service. A missing store
    // gives avatar 0, whose picture is then looked for like any other.
    avatar->sprite = app && !app->ResourceFile(picture).empty() ? picture : defaultAvatarSprite;
  }
  if (auto* reward = text_freeCurrencyReward.Get()) {
    const AppDataManager* data = AppDataManager::Instance.Get();
    // The same fallback of 1000 is used when the reward is paid, so the label and the payout agree
    // without an AppDataManager.
    reward->text = std::to_string(data ? data->freeCurrencyReward : 1000);
  }
  Text* coins = text_coins.Get();
  if (!coins) return;
  // Stopped before the text is set, or the old count would go on writing over the new one. If the
  // balance goes from 100 to 300 and then to 350 while still counting, the text jumps to 300 and
  // counts on from there.
  counting.Stop();
  const int now = AppDataManager::COINS(GetWorld());
  coins->text = WithThousands(previousCoinsValue);
  if (now == previousCoinsValue) return;
  // The count lasts a second and the label may be destroyed meanwhile, so each step looks it up
  // again.
  Ref<Text> target(coins);
  counting = TweenCount(coins->Object(), previousCoinsValue, now, 1.0f, [target](int v) {
               if (auto* t = target.Get()) t->text = WithThousands(v);
             }).RealTime();
}

void TopBar::SetTitle(const std::string& title) {
  if (auto* t = text_topBarTitle.Get()) t->text = title;
}

void TopBar::HideButtonBack() {
  if (auto* b = buttonBack.Get()) b->SetActive(false);
  // The haptic is given even when no back button is set.
  ButtonFeedback::Haptic();
}

void TopBar::ShowButtonBack() {
  if (auto* b = buttonBack.Get()) b->SetActive(true);
  ButtonFeedback::Haptic();
}

void TopBar::Show() {
  // A destroyed bar has no object to switch, so the call then does nothing.
  if (!IsDestroyed()) Object().SetActive(true);
}

void TopBar::Hide() {
  if (!IsDestroyed()) Object().SetActive(false);
}

void TopBar::Button_SettingsClicked() {
  if (auto* gui = GUIManager::Instance.Get()) gui->OpenScreenExplicitly(ZorScreenName::Settings);
  ButtonFeedback::Press();
}

void TopBar::Button_DailyRewardClicked() {
  if (auto* gui = GUIManager::Instance.Get()) gui->OpenScreenExplicitly(ZorScreenName::DailyReward);
  ButtonFeedback::Press();
}

void TopBar::Button_BackClicked() {
  if (auto* gui = GUIManager::Instance.Get()) gui->Back();
  ButtonFeedback::Press();
}

void TopBar::Button_AvatarClicked() {
  if (auto* gui = GUIManager::Instance.Get()) gui->OpenScreenExplicitly(ZorScreenName::Avatar);
  ButtonFeedback::Press();
}

bool TopBar::IsVideoReady() {
  const ZorAdsManager* ads = ZorAdsManager::Instance.Get();
  return ads && ads->IsVideoAdAvailable();
}

void TopBar::Button_AddFreeCoinsClicked() {
  ZorAdsManager* ads = ZorAdsManager::Instance.Get();
  // Without an ads manager the press does nothing, not even feedback.
  if (!ads) return;
  // The reward may come after this bar is gone; the world is still there.
  ads->ShowVideoAd([world = &GetWorld()] {
    // Looked up when the reward arrives, not at the press, so the manager of that moment sets the
    // amount.
    const AppDataManager* data = AppDataManager::Instance.Get();
    // Opened before the coins are added and committed after, so the new balance is part of this
    // transaction.
    SaveTransaction save(*world);
    AppDataManager::AddCOINS(*world, data ? data->freeCurrencyReward : 1000);
    save.Commit();
  });
}

}  // namespace rr
