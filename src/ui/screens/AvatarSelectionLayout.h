// Builds the avatar selection in code under a canvas: a hint, a panel with the grid the screen
// fills with one tile per avatar (marked to watch or to buy), and the amber frame round the worn
// one. The way back is the top bar's back button.
#pragma once

namespace rr {

class SceneObject;
class UI_AvatarSelection;

class AvatarSelectionLayout {
 public:
  static UI_AvatarSelection& Build(SceneObject& canvas);
};

}  // namespace rr
