// Small helpers for building screens in code: UI objects with their layout and widgets in one call,
// in the canvas's 1920 x 1080 reference units.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace rr {

class Button;
class Image;
class SceneObject;

class UiFactory {
 public:
  // The game's palette: dark translucent panels over the 3D view, white text, one accent.
  static constexpr unsigned kPanel = 0x14202c;
  static constexpr float kPanelAlpha = 0.72f;
  static constexpr unsigned kAccent = 0xffb300;
  static constexpr unsigned kGo = 0x34c759;
  static constexpr unsigned kStop = 0xff3b30;

  // A child pinned at `anchor` (fractions of the parent, 0,0 top left) whose same point sits
  // `position` away from it.
  static SceneObject& Node(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
  // A child stretched over the parent with margins.
  static SceneObject& Fill(SceneObject& parent, std::string name, float margin = 0.0f);
  // A rounded panel that lets the pointer through (decoration, not a target).
  static Image& Panel(SceneObject& object, Color color = Color::Rgb(kPanel, kPanelAlpha));
  // A text filling `object`.
  static Text& Label(SceneObject& object, std::string text, float fontSize, TextAlign align = TextAlign::Center,
                     bool bold = false);
  // A picture that keeps its aspect and lets the pointer through, in a child of `parent`.
  static Image& Picture(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                        std::string sprite, Color color = Color{});
  // A button with a background and, when `icon` is set, an icon child filling 60% of it.
  static Button& IconButton(SceneObject& object, Color background, std::string icon = {});
};

}  // namespace rr
