// Marks a button whose press spends the player's coins. Pressed from the keyboard or a gamepad
// (MenuKeys), such a press first asks, in a ConfirmPopUp, with the answer on No: one stray Enter
// does not buy. A pointer's tap still presses it at once.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace rr {

class PressConfirm : public Component {
 public:
  // The question to ask before this button's press, given the button's own object; empty when
  // the press would spend nothing now (already owned, too few coins).
  std::function<std::string(const SceneObject& button)> question;

  std::string Question() const { return question ? question(Object()) : std::string(); }
};

}  // namespace rr
