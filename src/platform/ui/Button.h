// A pressable button: a click (press and release over it) runs its onClick callbacks in order.
// Click() runs them as a real click would, so tests and the line protocol press buttons through
// the same path. The desktop tints the button's Image by its state colours.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/UiPointerHandler.h"

namespace rr {

class Button : public UiPointerHandler {
 public:
  bool interactable = true;
  std::vector<std::function<void()>> onClick;

  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.62f, 0.62f, 0.62f, 0.6f};

  void AddListener(std::function<void()> callback) { onClick.push_back(std::move(callback)); }
  void RemoveAllListeners() { onClick.clear(); }
  // Runs the callbacks when the button is live (active in the hierarchy) and interactable;
  // returns whether it did. A callback may hide or destroy the button: the rest still run.
  bool Click();
  // How many times Click() has run the callbacks.
  int ClickCount() const { return clicks; }
  // The tint for the current state.
  Color StateColor() const;

  bool IsInteractable() const override { return interactable; }
  void OnPointerClick(const PointerEvent& e) override { Click(); }

 private:
  int clicks = 0;
};

}  // namespace rr
