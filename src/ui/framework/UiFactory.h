// Small helpers for building screens in code: UI objects with their layout and widgets in one call,
// in the canvas's 1920 x 1080 reference units.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"
#include "ui/framework/ZorScreenName.h"

namespace rr {

class Button;
class Image;
class SceneObject;

class UiFactory {
 public:
  // Where a labelled button puts its icon and its label.
  struct ButtonLook {
    // The icon's side as a share of the button's height.
    float iconShare;
    // Room between the icon and the label.
    float labelGap;
    // The label's side margins on a button without an icon.
    float plainMargin;
    TextAlign besideIcon;
  };
  // The menus': the icon at 55 % of the height, the label centred in the room right of it, or over
  // the whole button.
  static constexpr ButtonLook kMenuLook{0.55f, 0.0f, 0.0f, TextAlign::Center};
  // The in-level screens': a larger icon with the label left beside it, margins without one.
  static constexpr ButtonLook kInLevelLook{0.6f, 6.0f, 16.0f, TextAlign::Left};

  // A child pinned at `anchor` (fractions of the parent, 0,0 top left) whose same point sits
  // `position` away from it.
  static SceneObject& Node(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
  // A child stretched over the parent with margins.
  static SceneObject& Fill(SceneObject& parent, std::string name, float margin = 0.0f);
  // A rounded panel that lets the pointer through (decoration, not a target).
  static Image& Panel(SceneObject& object, Color color = Color::Rgb(Palette::kPanel, Palette::kPanelAlpha));
  // A text filling `object`.
  static Text& Label(SceneObject& object, std::string text, float fontSize, TextAlign align = TextAlign::Center,
                     bool bold = false);
  // A text in a child of `parent` placed as Node places it.
  static Text& Caption(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, std::string text,
                       float fontSize, TextAlign align = TextAlign::Center, bool bold = false);
  // A picture that keeps its aspect and lets the pointer through, in a child of `parent`.
  static Image& Picture(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                        std::string sprite, Color color = Color{});
  // A button with a background and, when `icon` is set, an icon child filling 60% of it.
  static Button& IconButton(SceneObject& object, Color background, std::string icon = {});
  // A button in a child of `parent` with its icon ("Icon", when `icon` is set) left and its bold
  // label ("Label", when `label` is set; an empty one is a label still to be written).
  static Button& LabelledButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                                Color background, const char* icon, const char* label, float fontSize,
                                const ButtonLook& look = kMenuLook);
  // A square button of side `size` in a child of `parent`, with an icon and the secondary colour.
  static Button& SquareButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, float size,
                              const char* icon, Color background = Color::Rgb(Palette::kSecondary));
  // The mark of the chosen option (a mode card, a control kind): an amber wash with a check disc on
  // its top right corner, half outside so it never covers the label; the choice reads without colour.
  // Hidden at first.
  static SceneObject& Highlight(SceneObject& parent);
  // A screen's object on `canvas`, stretched over it and hidden until the screen manager shows it
  // (so its hooks run only then).
  static SceneObject& Screen(SceneObject& canvas, std::string name, ZorScreenName id, bool fullScreen,
                             bool first = false);

  // A click (or change) handler calling `method` of `target` with `args` while the target lives,
  // and doing nothing once it is destroyed. What the handler is called with is ignored.
  template <class T, class... Params, class... Args>
  static auto Call(T& target, void (T::*method)(Params...), Args... args) {
    return [self = Ref<T>(target), method, args...](auto&&...) {
      if (T* t = self.Get()) (t->*method)(args...);
    };
  }
};

}  // namespace rr
