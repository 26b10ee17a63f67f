// A horizontal slider from minValue (left) to maxValue (right). Pressing or dragging on it moves
// the value to the pointer; every change of the value calls onValueChanged with the new value.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/UiPointerHandler.h"

namespace rr {

class Slider : public UiPointerHandler {
 public:
  bool interactable = true;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  std::vector<std::function<void(float)>> onValueChanged;

  // Drawn by the desktop: a track, the filled part up to the value, and a round handle.
  Color trackColor = Color::Rgb(0x2b3440, 0.55f);
  Color fillColor = Color::Rgb(0x34c759);
  Color handleColor = Color::Rgb(0xffffff);

  float Value() const { return value; }
  // Clamped to [minValue, maxValue] (and rounded with wholeNumbers); calls onValueChanged when the
  // value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as a fraction 0..1 of the range.
  float NormalizedValue() const;
  void SetNormalizedValue(float f) { SetValue(minValue + (maxValue - minValue) * f); }

  bool IsInteractable() const override { return interactable; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e); }
  void OnDrag(const PointerEvent& e) override { SetFromPointer(e); }

 private:
  float Clamp(float v) const;
  void SetFromPointer(const PointerEvent& e);
  float value = 0.0f;
};

}  // namespace rr
