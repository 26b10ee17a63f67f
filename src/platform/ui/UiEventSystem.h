// Routes pointers (the mouse and each touch) to the UI, headless: given a position in window
// pixels it finds the topmost UI object that takes the pointer and sends press, release, click and
// drag events to the nearest handler at or above it. The desktop feeds it from SDL; tests and the
// line protocol feed it directly, so both press buttons the same way.
#pragma once

#include <map>

#include "platform/core/Ref.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointerHandler.h"

namespace rr {

class UiEventSystem {
 public:
  static constexpr int kMouse = -1;

  explicit UiEventSystem(World& world) : world(world) {}

  // The window the positions refer to.
  Vec2 windowSize{1920.0f, 1080.0f};
  // Window pixels a pointer must move before a press becomes a drag.
  float dragThreshold = 12.0f;

  // The topmost object that takes the pointer at this window position: one with a live
  // UiPointerHandler, or an Image or Text marked raycastTarget. object is nullptr over no UI.
  UiElement Raycast(Vec2 windowPos) const;
  bool IsOverUi(Vec2 windowPos) const { return Raycast(windowPos).object != nullptr; }
  // The interactable handler a press here would reach, or nullptr.
  UiPointerHandler* PressTargetAt(Vec2 windowPos) const;

  void PointerDown(int pointerId, Vec2 windowPos);
  void PointerMove(int pointerId, Vec2 windowPos);
  void PointerUp(int pointerId, Vec2 windowPos);
  // Lets go of every pointer without clicks (focus lost, a scene load).
  void CancelAll();
  // Down and up at one place with the mouse; true when a click reached a handler.
  bool Tap(Vec2 windowPos);

  bool IsPointerDown(int pointerId) const { return pointers.count(pointerId) != 0; }
  // The handler the pointer pressed (until it is released or a drag took the press over).
  UiPointerHandler* PressedBy(int pointerId) const;

 private:
  struct PointerState {
    Ref<UiPointerHandler> press;
    Ref<UiPointerHandler> drag;
    Vec2 pressWindowPos{0.0f};
    Vec2 lastWindowPos{0.0f};
    bool pressHeld = false;
    bool dragging = false;
  };
  // Nearest live handler at or above `from` for which `wants` holds; stops at the first one that
  // wants it, interactable or not (nullptr then).
  template <class Wants>
  static UiPointerHandler* Bubble(SceneObject* from, Wants wants);
  PointerEvent MakeEvent(const UiPointerHandler& h, int id, Vec2 windowPos, const PointerState& s) const;
  void Release(UiPointerHandler& h, const PointerEvent& e);

  World& world;
  std::map<int, PointerState> pointers;
  int clicksDelivered = 0;
};

}  // namespace rr
