// Press and release of a held button.
#include "ui/framework/HoldButton.h"

namespace rr {

void HoldButton::OnPointerDown(const PointerEvent& e) {
  if (pointers++ == 0 && onPress) onPress();
}

void HoldButton::OnPointerUp(const PointerEvent& e) {
  if (pointers > 0 && --pointers == 0 && onRelease) onRelease();
}

}  // namespace rr
