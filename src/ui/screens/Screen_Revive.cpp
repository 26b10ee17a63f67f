// The revive offer's rules.
#include "ui/screens/Screen_Revive.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/AppDataManager.h"
#include "run/GameManager.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/MenuKeys.h"
#include "ui/screens/RewardedVideo.h"
#include "ui/screens/ScreenActions.h"
#include "progress/SaveTransaction.h"

namespace rr {

namespace {
// Changes only the look, never whether the button can be pressed, so the click handlers must do
// their own checks. Alpha is written both ways because the state can flip back while the screen is
// open.
void Faint(const Ref<SceneObject>& button, bool canAct) {
  SceneObject* o = button.Get();
  if (!o) return;
  const float alpha = canAct ? 1.0f : 0.4f;
  for (Image* img : o->GetComponentsInChildren<Image>()) img->color.a = alpha;
  for (Text* t : o->GetComponentsInChildren<Text>()) t->color.a = alpha;
}
}  // namespace

// The label, the faint look, the main button and the charge all read the cost here, so they agree;
// 2000 applies while there is no AppDataManager.
int Screen_Revive::Price() {
  if (auto* data = AppDataManager::Instance.Get()) return data->reviveCurrencyCost;
  return 2000;
}

void Screen_Revive::OnActivate() {
  if (auto* b = button_noThanks.Get()) {
    // Off, then on, so that a button left active since the last showing is activated afresh.
    b->SetActive(false);
    b->SetActive(true);
  }
  if (auto* t = text_reviveCurrencyCost.Get()) t->text = std::to_string(Price());
  if (auto* t = text_Heading.Get()) t->text = text_Title;
  ScreenActions::PresentTitle(text_Title);
  PickMainButton();
}

void Screen_Revive::OnFrame() {
  Faint(buttonReviveCurrency, AppDataManager::COINS(GetWorld()) >= Price());
  Faint(buttonReviveVideo, RewardedVideo::IsAvailable());
  // Repeated each frame, since a video may become ready while the offer is open.
  PickMainButton();
}

// Coins come before video, and video before no-thanks. At a price of 2000, a balance of 2500 picks
// the coin button; 1500 picks the video button if one is ready. When the pick has no Button, the
// previous entry stays.
void Screen_Revive::PickMainButton() {
  MenuKeys* keys = menuKeys.Get();
  if (!keys) return;
  auto buttonOf = [](const Ref<SceneObject>& o) { return o ? o->GetComponent<Button>() : nullptr; };
  Button* main = buttonNoThanks.Get();
  if (AppDataManager::COINS(GetWorld()) >= Price()) main = buttonOf(buttonReviveCurrency);
  else if (RewardedVideo::IsAvailable()) main = buttonOf(buttonReviveVideo);
  if (main) keys->primaryButtons[ZorScreenName::Revive] = *main;
}

// Takes no payment itself: callers settle the coins or the video first.
void Screen_Revive::Revive() {
  if (auto* gui = GUIManager::Instance.Get()) gui->Back();
  if (auto* game = GameManager::Instance.Get()) game->ReviveGame();
}

void Screen_Revive::Button_ReviveFromCurrencyClicked() {
  const int price = Price();
  const int balance = AppDataManager::COINS(GetWorld());
  // A negative price would add coins on subtraction, so it is refused; a price of 0 revives for
  // free.
  if (balance >= price && price >= 0) {
    // No revive without the coins saved as paid.
    SaveTransaction save(GetWorld());
    AppDataManager::SetCOINS(GetWorld(), balance - price);
    if (save.Commit()) {
      GetWorld().time.timeScale = 1.0f;
      Revive();
    }
  }
  ButtonFeedback::Press();
}

void Screen_Revive::Button_ReviveFromVideoAdClicked() {
  // The video may end after this screen is gone; the Ref then gives null.
  Ref<Screen_Revive> self(this);
  RewardedVideo::Show([self] {
    Screen_Revive* screen = self.Get();
    GUIManager* gui = GUIManager::Instance.Get();
    GameManager* game = GameManager::Instance.Get();
    // The offer must still stand: this screen on top of a failed run.
    if (!screen || !gui || gui->CURRENTPANEL() != &screen->Object() || !game || !game->isLevelFailed) return;
    screen->Revive();
  });
  ButtonFeedback::Press();
}

void Screen_Revive::Button_NoThanksClicked() {
  GUIManager* gui = GUIManager::Instance.Get();
  if (gui) {
    // Back to the failed screen, which shows itself afresh (its texts and its sound).
    gui->Back();
    gui->OpenScreenExplicitly(ZorScreenName::Lose);
  }
  ButtonFeedback::Press();
}

void Screen_Revive::Button_RestartClicked() {
  GetWorld().time.timeScale = 1.0f;
  ButtonFeedback::Press();
  ScreenActions::LoadScene(ScreenActions::GameplayScene());
}

}  // namespace rr
