// Input state of one frame, as the game reads it. A backend (the desktop window, a test, the
// line protocol) feeds it between frames; the world opens each frame with BeginFrame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace rr {

enum class Key : uint8_t {
  None, W, A, S, D, Up, Down, Left, Right, Space, LeftShift, R, H, P, Q, E, Escape, Enter, Backspace,
  F11, Tab, Count
};

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

enum class GamepadButton : uint8_t { None, A, B, X, Y, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

struct Touch {
  int id = 0;
  Vec2 position{0.0f};  // window pixels, origin top left
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

class Input {
 public:
  // Clears the per-frame edges (went down, went up, wheel, ended touches).
  void BeginFrame();

  void SetKey(Key key, bool down);
  bool GetKey(Key key) const { return held[Index(key)]; }
  bool GetKeyDown(Key key) const { return wentDown[Index(key)]; }
  bool GetKeyUp(Key key) const { return wentUp[Index(key)]; }

  void SetPointer(Vec2 position, bool down);
  Vec2 PointerPosition() const { return pointer; }
  bool PointerHeld() const { return pointerHeld; }
  bool PointerWentDown() const { return pointerDown; }
  bool PointerWentUp() const { return pointerUp; }

  // Mouse-wheel notches since the last frame (positive: away from the user, or to the right).
  void AddWheel(Vec2 notches) { wheel += notches; }
  Vec2 Wheel() const { return wheel; }

  // Touches of this frame; one that ended stays listed for the frame it ended in.
  void SetTouch(int id, Vec2 position, bool down);
  const std::vector<Touch>& Touches() const { return touches; }

  void SetAxis(GamepadAxis axis, float value) { axes[static_cast<size_t>(axis)] = value; }
  float GetAxis(GamepadAxis axis) const { return axes[static_cast<size_t>(axis)]; }
  bool gamepadConnected = false;

  void SetButton(GamepadButton button, bool down);
  bool GetButton(GamepadButton button) const { return buttonHeld[static_cast<size_t>(button)]; }
  bool GetButtonDown(GamepadButton button) const { return buttonDown[static_cast<size_t>(button)]; }

  // Whether the player pressed anything this frame: a key, the pointer, a finger or a button.
  bool AnyPress() const;

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  std::array<bool, kKeys> held{}, wentDown{}, wentUp{};
  Vec2 pointer{0.0f};
  Vec2 wheel{0.0f};
  bool pointerHeld = false, pointerDown = false, pointerUp = false;
  std::vector<Touch> touches;
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
  std::array<bool, static_cast<size_t>(GamepadButton::Count)> buttonHeld{}, buttonDown{};
};

}  // namespace rr
