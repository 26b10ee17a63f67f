// Slider value clamping and pointer mapping.
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace rr {

float Slider::Clamp(float v) const {
  // Sorted because std::clamp needs its lower bound first, while a slider may run from a larger
  // minValue down to a smaller maxValue.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Clamp(v);
  // An unchanged value stops here, so a callback that sets the same value again does not recurse.
  if (v == value) return;
  value = v;
  // Iterates over a copy, so a callback may add or remove listeners.
  const auto callbacks = onValueChanged;
  for (const auto& cb : callbacks)
    if (cb) cb(value);
}

void Slider::SetValueWithoutNotify(float v) { value = Clamp(v); }

float Slider::NormalizedValue() const {
  const float range = maxValue - minValue;
  return range != 0.0f ? (value - minValue) / range : 0.0f;
}

void Slider::SetFromPointer(const PointerEvent& e) {
  const float w = e.rect.Size().x;
  if (w <= 0.0f) return;
  SetNormalizedValue(std::clamp((e.position.x - e.rect.min.x) / w, 0.0f, 1.0f));
}

}  // namespace rr
