// A button that counts while it is held (pedals, steering buttons) rather than when it is clicked.
#pragma once

#include <functional>

#include "platform/ui/UiPointerHandler.h"

namespace rr {

class HoldButton : public UiPointerHandler {
 public:
  bool interactable = true;
  // Run when the first pointer goes down on it and when the last one lets go.
  std::function<void()> onPress;
  std::function<void()> onRelease;

  // Held down by at least one pointer.
  bool IsHeld() const { return IsPressed(); }

  bool IsInteractable() const override { return interactable; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 private:
  int pointers = 0;
};

}  // namespace rr
