// A line or block of text on a UI object, drawn inside the object's rectangle.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace rr {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string s, float size = 48.0f, Color c = Color{}) : text(std::move(s)), fontSize(size), color(c) {}

  std::string text;
  // In reference units (canvas scale applies).
  float fontSize = 48.0f;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  TextAlign alignment = TextAlign::Center;
  bool bold = false;
  // Break lines at the rectangle's width; otherwise a line runs on.
  bool wrap = false;
  // Shrink (never grow) the font so the text fits its rectangle.
  bool shrinkToFit = false;
  // A dark outline (or drop shadow) around the glyphs, for text over the 3D view.
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 0.0f;  // reference units; 0 draws none
  // Texts do not take the pointer unless asked (a label on a button lets the press through to it).
  bool raycastTarget = false;
};

}  // namespace rr
