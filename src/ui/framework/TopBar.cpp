// The top bar's registration and visibility.
#include "ui/framework/TopBar.h"

#include "platform/core/World.h"
#include "services/ZorVibrationsManager.h"

namespace rr {

void TopBar::OnCreate() {
  if (!Instance) {
    Instance.Reset(this);
  } else if (Instance.Get() != this) {
    GetWorld().Destroy(Object());
  }
}

void TopBar::Show() {
  if (!IsDestroyed()) Object().SetActive(true);
}

void TopBar::Hide() {
  if (!IsDestroyed()) Object().SetActive(false);
}

void TopBar::SetTitle(const std::string& title) {
  if (auto* t = text_topBarTitle.Get()) t->text = title;
}

void TopBar::HideButtonBack() {
  if (auto* b = buttonBack.Get()) b->SetActive(false);
  if (auto* haptics = ZorVibrationsManager::Instance.Get()) haptics->MediumImpact();
}

}  // namespace rr
