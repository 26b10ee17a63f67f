// The top bar's registration and visibility.
#include "ui/framework/TopBar.h"

#include "platform/core/World.h"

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

}  // namespace rr
