/*
 * Puts the world back to normal play each time the home page is shown, and turns its buttons into
 * panel changes, a store link or an exit; hiding the back button on activation is paired with
 * showing it again on deactivation.
 */
#include "ui/screens/Screen_Main.h"

#include "platform/application/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "progress/AppDataManager.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/TopBar.h"

namespace rr {

void Screen_Main::OnActivate() {
  if (auto* bar = TopBar::Instance.Get()) {
    bar->HideButtonBack();
    bar->SetTitle(text_Title);
  }
  // Both settings belong to the world and other screens write them too, so they are set outright
  // here rather than assumed.
  GetWorld().time.timeScale = 1.0f;
  AudioListener::SetPaused(GetWorld(), false);
}

void Screen_Main::OnDeactivate() {
  if (auto* bar = TopBar::Instance.Get()) bar->ShowButtonBack();
}

void Screen_Main::Button_PlayClicked() {
  ButtonFeedback::Press();
  GUIManager* gui = GUIManager::Instance.Get();
  if (!gui) return;
  gui->OpenScreenExplicitly(gui->FindPanel(ZorScreenName::Garage) ? ZorScreenName::Garage : ZorScreenName::ModeSelect);
}

void Screen_Main::Button_CrossPromoClicked() {
  if (auto* app = GetWorld().GetService<Application>()) app->OpenUrl(storePageUrlPrefix + promotedAppIdentifier);
}

void Screen_Main::Button_DummyAddCoins() { AppDataManager::AddCOINS(100000); }

void Screen_Main::ExitButtonClick() {
  // The application service is optional, and without it the world is asked to quit instead.
  if (auto* app = GetWorld().GetService<Application>()) app->Quit();
  else GetWorld().RequestQuit();
}

}  // namespace rr
