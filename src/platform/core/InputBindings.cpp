/*
 * Answers whether an action is held or just pressed, and how strongly it applies, by finding its
 * row in one static table and asking Input about the keys, button and axis named there.
 */
#include "platform/core/InputBindings.h"

#include <algorithm>
#include <cmath>

namespace rr {

const std::vector<InputBinding>& InputBindings::Table() {
  // In InputAction order.
  static const std::vector<InputBinding> table = {
      {InputAction::Throttle, {Key::Up, Key::W}, GamepadButton::DpadUp, GamepadAxis::TriggerRight},
      {InputAction::Brake, {Key::Down, Key::S}, GamepadButton::DpadDown, GamepadAxis::TriggerLeft},
      {InputAction::SteerLeft, {Key::Left, Key::A}, GamepadButton::DpadLeft, GamepadAxis::LeftX, -1.0f},
      {InputAction::SteerRight, {Key::Right, Key::D}, GamepadButton::DpadRight, GamepadAxis::LeftX},
      {InputAction::Handbrake, {Key::Space}, GamepadButton::A},
      {InputAction::ToggleGear, {Key::R}, GamepadButton::B},
      {InputAction::Horn, {Key::H}, GamepadButton::X},
      {InputAction::Pause, {Key::P, Key::Escape}, GamepadButton::Start},
      {InputAction::Fullscreen, {Key::F11}},
      {InputAction::BackOnRoad, {Key::Backspace}, GamepadButton::Y},
  };
  return table;
}

// The action's value is the row index, so a row out of enum order would hand back another action's
// binding.
const InputBinding& InputBindings::Of(InputAction action) { return Table()[static_cast<size_t>(action)]; }

bool InputBindings::Held(const Input& in, InputAction action) {
  const InputBinding& b = Of(action);
  for (Key k : b.keys)
    if (in.GetKey(k)) return true;
  return b.button != GamepadButton::None && in.GetButton(b.button);
}

bool InputBindings::Pressed(const Input& in, InputAction action) {
  const InputBinding& b = Of(action);
  for (Key k : b.keys)
    if (in.GetKeyDown(k)) return true;
  return b.button != GamepadButton::None && in.GetButtonDown(b.button);
}

float InputBindings::Amount(const Input& in, InputAction action) {
  if (Held(in, action)) return 1.0f;
  const InputBinding& b = Of(action);
  // Count marks a binding without an axis, as for Horn; used as an index it would run past the
  // axes array.
  if (b.axis == GamepadAxis::Count || !in.gamepadConnected) return 0.0f;
  // LeftX at -0.6 becomes 0.6 for SteerLeft, while SteerRight keeps -0.6 and returns 0 below.
  const float v = in.GetAxis(b.axis) * b.axisSign;
  const bool stick = b.axis != GamepadAxis::TriggerLeft && b.axis != GamepadAxis::TriggerRight;
  // The value is not rescaled past the threshold: a stick at 0.14 gives 0, one at 0.2 gives 0.2.
  if (v < (stick ? kStickDeadZone : 0.05f)) return 0.0f;
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace rr
