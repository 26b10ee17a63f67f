// Builds the top bar in code under a canvas: back and the screen's title left; the coins with
// the free-coins video, the avatar, the daily reward and the settings right.
#pragma once

namespace rr {

class SceneObject;
class TopBar;

class TopBarLayout {
 public:
  static TopBar& Build(SceneObject& canvas);
};

}  // namespace rr
