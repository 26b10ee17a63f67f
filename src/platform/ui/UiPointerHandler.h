// Base of UI components that take the pointer (buttons, sliders, drag areas, pedals, scroll
// views). The UiEventSystem finds the topmost UI object under a pointer and delivers the events to
// the nearest handler at or above it; a handler overrides only the hooks it needs.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace rr {

struct PointerEvent {
  // -1 is the mouse; touches use their own ids.
  int pointerId = -1;
  // In the reference units of the handler's canvas.
  Vec2 position{0.0f};
  Vec2 pressPosition{0.0f};
  // Movement since the previous event of this pointer, reference units.
  Vec2 delta{0.0f};
  Vec2 windowPosition{0.0f};
  // The handler's rectangle, reference units (as laid out this frame).
  UiRect rect;
};

class UiPointerHandler : public Component {
 public:
  // A handler that is not interactable still catches the pointer (nothing below it is pressed)
  // but receives no events.
  virtual bool IsInteractable() const { return true; }
  // Whether presses, releases and clicks stop here; otherwise they go on to a parent handler.
  virtual bool HandlesPress() const { return true; }
  // Whether drags stop here; otherwise a drag goes to the nearest parent that handles drags
  // (a press on a tile of a scroll view scrolls the view once the pointer moves far enough).
  virtual bool HandlesDrag() const { return false; }

  virtual void OnPointerDown(const PointerEvent& e) {}
  // Always follows a down, also when the press turned into a parent's drag.
  virtual void OnPointerUp(const PointerEvent& e) {}
  // Released over the object that was pressed, without a drag taking the press away.
  virtual void OnPointerClick(const PointerEvent& e) {}
  virtual void OnBeginDrag(const PointerEvent& e) {}
  virtual void OnDrag(const PointerEvent& e) {}
  virtual void OnEndDrag(const PointerEvent& e) {}

  // Held down by some pointer right now (set by the event system).
  bool IsPressed() const { return pressCount > 0; }

 private:
  friend class UiEventSystem;
  int pressCount = 0;
};

}  // namespace rr
