// The empty part of the driving screen: dragging on it orbits the chase camera. It forwards its
// drags to the CameraDragArea on the same object.
#pragma once

#include "platform/ui/UiPointerHandler.h"

namespace rr {

class CameraDragArea;

class CameraDragSurface : public UiPointerHandler {
 public:
  // Presses go on to whatever lies behind; only drags stop here.
  bool HandlesPress() const override { return false; }
  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 private:
  CameraDragArea* Area() const;
  Vec2 lastWindow{0.0f};
};

}  // namespace rr
