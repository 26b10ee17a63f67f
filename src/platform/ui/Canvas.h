// The root of a tree of UI objects. Canvases are drawn in ascending sort order (a higher one is on
// top and gets the pointer first); within a canvas, objects draw in hierarchy order, parents before
// children and earlier siblings first. A canvas lays out in reference units that scale with the
// window.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace rr {

class Canvas : public Component {
 public:
  int sortOrder = 0;
  Vec2 referenceResolution{1920.0f, 1080.0f};
  // 0 scales with the window's width, 1 with its height, in between a blend (in log space, so the
  // scale stays the same for a window of the reference's aspect ratio).
  float matchWidthOrHeight = 0.5f;

  // Window pixels per reference unit.
  float ScaleFactor(Vec2 windowSize) const;
  // The canvas's rectangle in reference units: (0, 0) to window / scale.
  UiRect CanvasRect(Vec2 windowSize) const;
};

}  // namespace rr
