// The top bar's registration and visibility.
#include "ui/framework/TopBar.h"

#include "platform/core/InstanceClaim.h"

namespace rr {

void TopBar::OnCreate() { ClaimInstance(Instance, *this); }

void TopBar::Show() {
  if (!IsDestroyed()) Object().SetActive(true);
}

void TopBar::Hide() {
  if (!IsDestroyed()) Object().SetActive(false);
}

}  // namespace rr
