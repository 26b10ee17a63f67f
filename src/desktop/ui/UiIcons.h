// The built-in "ui/..." sprites: simple flat icons drawn with vector shapes, sharp at any size.
#pragma once

#include <string_view>

struct ImDrawList;

namespace rr {

class UiIcons {
 public:
  // Draws the icon fitted in the square centred in (x0, y0)-(x1, y1); false for an unknown name.
  static bool Draw(ImDrawList* dl, std::string_view name, float x0, float y0, float x1, float y1, unsigned color);
  static bool Known(std::string_view name);
};

}  // namespace rr
