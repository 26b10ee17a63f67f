// Layout of a UI object inside its parent's rectangle, in the canvas's reference units (a
// 1920 x 1080 screen that scales with the window). UI coordinates run x right and y DOWN from the
// top left, like window pixels.
//
// The object's own Transform carries the offset and scale: its local position (x, y) is the
// offset of the pivot from the anchor point, and its local scale (x, y) scales the rectangle about
// the pivot. So the position and scale tweens move and pop UI objects as they do world objects.
#pragma once

#include "platform/core/Component.h"

namespace rr {

struct UiRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const UiRect&) const = default;
};

class RectTransform : public Component {
 public:
  // Anchors: fractions of the parent's rectangle (0,0 top left .. 1,1 bottom right). Equal
  // anchors pin the pivot to one point; different anchors stretch the rectangle with the parent.
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  // The point of this rectangle (fractions of its own size) that sits at the anchored position.
  Vec2 pivot{0.5f};
  // The size when the anchors coincide; otherwise what is added to the stretched size.
  Vec2 sizeDelta{100.0f};

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  // Helpers for building layouts in code.
  // Anchored at one point of the parent (anchor == pivot), offset and size in reference units.
  RectTransform& Place(Vec2 anchor, Vec2 position, Vec2 size);
  // Stretched over the parent with margins (left, top, right, bottom).
  RectTransform& Stretch(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);

  // This rectangle given its parent's, in the same units, before any scale: UiLayout applies the
  // scales of the object and its parents (so a popped-up panel scales with all its contents).
  UiRect Compute(const UiRect& parent) const;
  // The point of Compute(parent) that the object's scale keeps fixed.
  Vec2 PivotPoint(const UiRect& rect) const { return rect.min + pivot * rect.Size(); }
};

}  // namespace rr
