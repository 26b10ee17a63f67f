// Which keys, gamepad buttons and axes do what: the one table every reader of the player's input
// goes through (the HUD's driving controls, its pause and horn, the desktop backend's buttons).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Input.h"

namespace rr {

enum class InputAction : uint8_t {
  Throttle, Brake, SteerLeft, SteerRight, Handbrake, ToggleGear, Horn, Pause, Fullscreen, BackOnRoad, Count
};

struct InputBinding {
  InputAction action;
  std::vector<Key> keys;
  GamepadButton button = GamepadButton::None;
  // An analogue axis that works the action too: 0..1 for a trigger; for a stick, its value past
  // the dead zone in the binding's direction (negative for SteerLeft).
  GamepadAxis axis = GamepadAxis::Count;
  float axisSign = 1.0f;
};

class InputBindings {
 public:
  static const std::vector<InputBinding>& Table();
  static const InputBinding& Of(InputAction action);

  // Held by a key or the gamepad button (not the axis).
  static bool Held(const Input& in, InputAction action);
  // Went down this frame, by a key or the gamepad button.
  static bool Pressed(const Input& in, InputAction action);
  // 0..1: 1 for a held key or button, else the axis (with a gamepad connected).
  static float Amount(const Input& in, InputAction action);

  static constexpr float kStickDeadZone = 0.15f;
};

}  // namespace rr
