// The menu scene's screens and bars on its canvas, each built by its layout (in ui/screens/ and,
// for the bars, ui/framework/), in the order they are drawn, and wired to each other and the keys.
#pragma once

namespace rr {

class GameContent;
class MenuKeys;
class SceneObject;

class MenuScreens {
 public:
  // Everything of the menu scene's canvas: bars, main, mode select, level select, garage, settings,
  // avatars and the daily reward with its calendar. `keys` learns each screen's main button.
  static void Build(SceneObject& canvas, const GameContent& content, MenuKeys& keys);
};

}  // namespace rr
