// Builds the screens that interrupt or close a run, in code under the gameplay canvas: the win
// screen, the failed screen with the revive offer over it, the pause screen and the rating pop-up.
// Layouts only: the rules are in each screen's component.
#pragma once

#include <string>

namespace rr {

class MenuKeys;
class SceneObject;
class Screen_LevelFailed;
class Screen_LevelWin;
class Screen_Pause;
class Screen_RatingPopUp;
class Screen_Revive;

class InLevelScreensLayout {
 public:
  struct Parts {
    Screen_LevelWin* win = nullptr;
    Screen_LevelFailed* failed = nullptr;
    Screen_Revive* revive = nullptr;
    Screen_Pause* pause = nullptr;
    Screen_RatingPopUp* rating = nullptr;
  };

  // Each screen a direct child of `canvas`, built hidden, in the order the screen manager collects
  // them. `storePageUrlPrefix` is the build's store page address for the rating pop-up. Each
  // screen's main and back buttons go to `keys`.
  static Parts Build(SceneObject& canvas, const std::string& storePageUrlPrefix, MenuKeys& keys);
};

}  // namespace rr
