// The joystick's value from the finger's place on its base.
#include "ui/framework/JoystickControl.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void JoystickControl::MoveTo(const UiRect& base, Vec2 pointer) {
  const float radius = base.Size().x * 0.5f;
  if (radius <= 0.0f) return;
  Vec2 v = (pointer - base.Center()) / radius;
  v.y = -v.y;  // UI y runs down; the stick's y is up
  if (const float len = glm::length(v); len > 1.0f) v /= len;
  value = v;
  ShowKnob();
}

void JoystickControl::Centre() {
  value = Vec2(0.0f);
  ShowKnob();
}

void JoystickControl::ShowKnob() {
  auto* k = knob.Get();
  const auto* own = Object().GetComponent<RectTransform>();
  auto* rt = k ? k->GetComponent<RectTransform>() : nullptr;
  if (!rt || !own) return;
  const float travel = (own->sizeDelta.x - rt->sizeDelta.x) * 0.5f;
  rt->SetAnchoredPosition(Vec2(value.x, -value.y) * travel);
}

}  // namespace rr
