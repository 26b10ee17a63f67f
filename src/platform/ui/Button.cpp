// Running a button's click callbacks.
#include "platform/ui/Button.h"

namespace rr {

bool Button::Click() {
  if (!interactable || !IsLive()) return false;
  ++clicks;
  // Copy: a callback may add or remove listeners of this very button.
  const auto callbacks = onClick;
  // Keep this component alive while the callbacks run, even if one destroys its object.
  auto keep = shared_from_this();
  for (const auto& cb : callbacks)
    if (cb) cb();
  return true;
}

Color Button::StateColor() const {
  if (!interactable) return disabledColor;
  return IsPressed() ? pressedColor : normalColor;
}

}  // namespace rr
