// The menu screens and the bars, built in code under a canvas: the layouts and their wiring to
// the screen components. The settings screen is built by the gameplay scene too, for its pause
// screen.
#pragma once

#include <vector>

namespace rr {

class GameContent;
class MenuKeys;
class SceneObject;

class MenuScreens {
 public:
  // Everything of the menu scene's canvas: bars, main, mode select, level select, settings, avatars and
  // the daily reward with its calendar. `keys` learns each screen's main button.
  static void Build(SceneObject& canvas, const GameContent& content, MenuKeys& keys);
  static void BuildTopBar(SceneObject& canvas);
  static void BuildBottomBar(SceneObject& canvas, const GameContent& content);
  static SceneObject& BuildSettings(SceneObject& canvas, const GameContent& content);
};

}  // namespace rr
