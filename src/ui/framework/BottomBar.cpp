// The bottom bar's registration and visibility.
#include "ui/framework/BottomBar.h"

#include "platform/core/InstanceClaim.h"

namespace rr {

void BottomBar::OnCreate() { ClaimInstance(Instance, *this); }

void BottomBar::Show() {
  if (!IsDestroyed()) Object().SetActive(true);
}

void BottomBar::Hide() {
  if (!IsDestroyed()) Object().SetActive(false);
}

}  // namespace rr
