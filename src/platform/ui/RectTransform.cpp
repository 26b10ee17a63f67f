// Anchor, pivot and offset arithmetic of UI layout.
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"

namespace rr {

Vec2 RectTransform::AnchoredPosition() const { return Vec2(GetTransform().LocalPosition()); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
  Transform& t = GetTransform();
  // Only x and y carry the offset; the depth already set on the transform is kept.
  t.SetLocalPosition(Vec3(p, t.LocalPosition().z));
}

RectTransform& RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  SetAnchoredPosition(position);
  return *this;
}

RectTransform& RectTransform::Stretch(float left, float top, float right, float bottom) {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  pivot = Vec2(0.5f);
  // In a parent 100 wide, margins of 10 left and 30 right give a width of 100 - 40 = 60 and move
  // the centre by -10 to 40, so the rectangle spans 10 to 70.
  sizeDelta = Vec2(-(left + right), -(top + bottom));
  SetAnchoredPosition(Vec2((left - right) * 0.5f, (top - bottom) * 0.5f));
  return *this;
}

UiRect RectTransform::Compute(const UiRect& parent) const {
  const Vec2 ps = parent.Size();
  const Vec2 aMin = parent.min + anchorMin * ps;
  const Vec2 aMax = parent.min + anchorMax * ps;
  const Vec2 size = (aMax - aMin) + sizeDelta;
  // The pivot also picks the point between the anchors from which the offset counts; with equal
  // anchors that is the anchor itself.
  const Vec2 pivotAt = glm::mix(aMin, aMax, pivot) + AnchoredPosition();
  UiRect r;
  r.min = pivotAt - pivot * size;
  r.max = r.min + size;
  return r;
}

}  // namespace rr
