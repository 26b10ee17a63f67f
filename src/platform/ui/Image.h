// A picture on a UI object: a sprite tinted by a colour, optionally filled only in part (bars,
// gauges, radial timers).
//
// Sprites are named by resource path ("Avatars-assets/3" is content/Avatars-assets/3.png). Names
// starting with "ui/" are shapes the desktop draws itself, sharp at any size:
//   ui/rounded (a rounded panel; also what an empty sprite draws), ui/circle, ui/ring, ui/star,
//   ui/lock, ui/coin, ui/arrow-left, ui/arrow-right, ui/arrow-up, ui/arrow-down, ui/pause,
//   ui/play, ui/home, ui/restart, ui/sound-on, ui/sound-off, ui/music, ui/vibration, ui/settings,
//   ui/check, ui/close, ui/video, ui/fuel, ui/steering, ui/pedal, ui/horn, ui/gift, ui/truck,
//   ui/hand, ui/indicator-left, ui/indicator-right, ui/hazard, ui/shadow (a soft dark vignette
//   panel).
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace rr {

enum class FillMethod {
  None,        // the whole image
  Horizontal,  // from the left (fillOrigin 0) or from the right (1)
  Vertical,    // from the bottom (fillOrigin 0) or from the top (1)
  Radial360,   // a pie from the top, clockwise unless fillClockwise is off
};

class Image : public Component {
 public:
  Image() = default;
  explicit Image(Color c, std::string spriteName = {}) : sprite(std::move(spriteName)), color(c) {}

  std::string sprite;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  FillMethod fillMethod = FillMethod::None;
  // 0..1; read only when fillMethod is not None. Writes through SetFillAmount are clamped.
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Keep the sprite's aspect ratio inside the rectangle.
  bool preserveAspect = false;
  // Rounded corners of a plain or ui/rounded image, in reference units.
  float cornerRadius = 16.0f;
  // Images take the pointer: a press on one goes to the nearest button or handler at or above it,
  // and nothing below it gets the press.
  bool raycastTarget = true;

  void SetFillAmount(float amount);
  // Sets the object's RectTransform size to the sprite's own pixel size (from the Application
  // service's sprite lookup); does nothing for an unknown sprite or without a RectTransform.
  void SetNativeSize();
};

}  // namespace rr
