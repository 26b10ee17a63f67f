// Builds the menu's bottom bar in code under a canvas: settings and "More games" bottom left.
#pragma once

namespace rr {

class BottomBar;
class SceneObject;
struct BuildSettings;

class BottomBarLayout {
 public:
  static BottomBar& Build(SceneObject& canvas, const BuildSettings& settings);
};

}  // namespace rr
