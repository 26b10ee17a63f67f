#include "ui/screens/Screen_DailyReward.h"

#include <string>

#include "platform/core/World.h"
#include "platform/ui/DailyRewardCalendar.h"
#include "platform/ui/Text.h"
#include "progress/AppDataManager.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/GUIManager.h"
#include "progress/SaveTransaction.h"

namespace rr {

namespace {

// The routine that opens the screen runs on the calendar's object, which stays active while the
// screen is hidden.
TimedRoutine OpenAfter(double seconds) {
  co_await WaitRealSeconds(seconds);
  if (auto* gui = GUIManager::Instance.Get()) gui->OpenScreenExplicitly(ZorScreenName::DailyReward);
}

}  // namespace

// A second call for the same calendar would add both callbacks again, and one claim would then pay
// twice.
void Screen_DailyReward::Attach(DailyRewardCalendar& c) {
  calendar.Reset(&c);
  Ref<Screen_DailyReward> self(*this);
  Ref<DailyRewardCalendar> cal(c);
  c.onRefreshed.push_back([cal, self](int claimableDay) {
    DailyRewardCalendar* owner = cal.Get();
    Screen_DailyReward* screen = self.Get();
    if (!owner || !screen || claimableDay == 0) return;
    // Already open: a refresh while it is shown has nothing to open.
    if (screen->Object().ActiveInHierarchy()) return;
    owner->StartRoutine(OpenAfter(screen->openDelay));
  });
  c.onPrizeClaimed.push_back([self](int day) {
    if (auto* s = self.Get()) s->PrizeClaimed(day);
  });
}

void Screen_DailyReward::OnActivate() {
  if (auto* panel = rewardPanel.Get()) panel->SetActive(false);
  if (auto* c = calendar.Get()) c->RefreshDays();
}

void Screen_DailyReward::Button_ClaimClicked() {
  if (auto* c = calendar.Get()) {
    // The day and its prize in one commit: a failed save spends no day and pays nothing.
    SaveTransaction save(GetWorld());
    if (c->ClaimPrize() && !save.Commit()) c->RefreshDays();
  }
  ButtonFeedback::Press();
}

void Screen_DailyReward::PrizeClaimed(int day) {
  const int coins = calendar ? calendar->CoinsOfDay(day) : 0;
  AppDataManager::AddCOINS(GetWorld(), coins);
  // The prize is shown once it is saved.
  Ref<Screen_DailyReward> self(*this);
  SaveTransaction::AfterCommit(GetWorld(), [self, coins] {
    Screen_DailyReward* screen = self.Get();
    if (!screen) return;
    if (auto* panel = screen->rewardPanel.Get()) panel->SetActive(true);
    ButtonFeedback::Sound(SoundType::Rewarded);
    if (auto* t = screen->rewardText.Get()) t->text = "You got " + std::to_string(coins) + " coins!";
    for (auto& c : screen->coinImages)
      if (auto* o = c.Get()) o->SetActive(false);
    screen->StartRoutine(screen->CoinAnimation());
  });
}

// Each picture waits for a frame before it shows and 0.1 real seconds after, so with 5 pictures
// the last comes at least 0.4 seconds after the first.
TimedRoutine Screen_DailyReward::CoinAnimation() {
  for (size_t i = 0; i < coinImages.size(); ++i) {
    co_await WaitNextFrame();
    if (auto* o = coinImages[i].Get()) o->SetActive(true);
    co_await WaitRealSeconds(0.1);
  }
}

void Screen_DailyReward::Button_CloseRewardPanel() {
  if (auto* panel = rewardPanel.Get()) panel->SetActive(false);
  if (auto* gui = GUIManager::Instance.Get()) gui->Back();
}

void Screen_DailyReward::Button_BackClicked() {
  ButtonFeedback::Haptic();
  ButtonFeedback::Sound();
  if (auto* gui = GUIManager::Instance.Get()) gui->Back();
}

}  // namespace rr
