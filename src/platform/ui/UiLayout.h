// Lays out the UI of a world for a window size: every visible UI object with its rectangle, in
// draw order (canvases by sort order, then hierarchy order). The desktop draws this list and the
// UiEventSystem hit-tests it, so what is seen is what is pressed.
//
// A canvas inside another canvas's tree is laid out as an ordinary group of its parent canvas.
#pragma once

#include <vector>

#include "platform/ui/RectTransform.h"

namespace rr {

class Canvas;
class SceneObject;
class World;

struct UiElement {
  SceneObject* object = nullptr;
  const Canvas* canvas = nullptr;  // the root canvas it belongs to
  // In the canvas's reference units, after the scales of the object and its parents.
  UiRect rect;
  // Product of the scales of the object and its parents (font sizes and corner radii follow it).
  Vec2 scale{1.0f};
  // Window pixels per reference unit of its canvas.
  float pixelsPerUnit = 1.0f;
  int depth = 0;  // 0 for the canvas object
  // Product of the alphas of the CanvasGroups on the object and its parents: what is drawn for
  // it is this much as opaque as its own colours say.
  float alpha = 1.0f;

  UiRect WindowRect() const { return {rect.min * pixelsPerUnit, rect.max * pixelsPerUnit}; }
};

class UiLayout {
 public:
  static std::vector<UiElement> Collect(const World& world, Vec2 windowSize);
  // The laid-out rectangle of one object (false when it is not under an active canvas).
  static bool Find(const SceneObject& object, Vec2 windowSize, UiElement& out);
};

}  // namespace rr
