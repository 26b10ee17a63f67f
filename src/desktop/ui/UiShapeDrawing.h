// Draws a ShapeList into an ImGui draw list, for the UI renderer.
#pragma once

#include "platform/ui/RectTransform.h"

struct ImDrawList;

namespace rr {

class ShapeList;

// `r` is the object's rectangle in window pixels; `unitPx` pixels per reference unit.
void DrawUiShapes(ImDrawList* dl, const ShapeList& shapes, const UiRect& r, float unitPx);

}  // namespace rr
