// The bottom bar's registration, visibility and buttons.
#include "ui/framework/BottomBar.h"

#include "platform/application/Application.h"
#include "platform/core/World.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/UrlQuery.h"

namespace rr {

// Instance reads as empty once its bar is destroyed, which lets the next scene's bar register.
void BottomBar::OnCreate() {
  if (!Instance) {
    Instance.Reset(this);
  } else if (Instance.Get() != this) {
    GetWorld().Destroy(Object());
  }
}

void BottomBar::Show() {
  if (!IsDestroyed()) Object().SetActive(true);
}

void BottomBar::Hide() {
  if (!IsDestroyed()) Object().SetActive(false);
}

// Pressing again while Settings is on top pushes no second copy, but the feedback still plays.
void BottomBar::Button_SettingsClicked() {
  if (auto* gui = GUIManager::Instance.Get()) gui->OpenScreenExplicitly(ZorScreenName::Settings);
  ButtonFeedback::Press();
}

void BottomBar::Button_MoreGameClicked() {
  ButtonFeedback::Press();
  // Encoding keeps a name with spaces or "&" inside the one query value. Without an Application
  // service only the feedback happens.
  if (auto* app = GetWorld().GetService<Application>())
    app->OpenUrl(publisherSearchUrlPrefix + UrlQuery::Encode(publisherName));
}

}  // namespace rr
