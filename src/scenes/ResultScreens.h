// Plain screens for the end and the pause of a run: the result (stars, time, coin reward) with
// next, restart and home buttons; the fail notice with restart and home; and the pause screen
// with resume. Each goes straight to the next scene.
#pragma once

namespace rr {

class SceneObject;

class ResultScreens {
 public:
  // Adds the "Win", "Lose" and "Pause" screens, hidden, as children of `canvas`.
  static void Build(SceneObject& canvas);
};

}  // namespace rr
