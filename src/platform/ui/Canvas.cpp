// Scaling of a canvas's reference resolution to the window.
#include "platform/ui/Canvas.h"

#include <cmath>

namespace rr {

float Canvas::ScaleFactor(Vec2 windowSize) const {
  // A zero size has no finite logarithm, and CanvasRect divides by this result.
  if (windowSize.x <= 0.0f || windowSize.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
    return 1.0f;
  const float lw = std::log2(windowSize.x / referenceResolution.x);
  const float lh = std::log2(windowSize.y / referenceResolution.y);
  // With the defaults, a 3840x1080 window gives lw = 1 and lh = 0, so the scale is 2^0.5, about
  // 1.41.
  return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

UiRect Canvas::CanvasRect(Vec2 windowSize) const { return {Vec2(0.0f), windowSize / ScaleFactor(windowSize)}; }

}  // namespace rr
