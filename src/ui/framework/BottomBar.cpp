// The bottom bar's registration and visibility.
#include "ui/framework/BottomBar.h"

#include "platform/core/World.h"

namespace rr {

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

}  // namespace rr
