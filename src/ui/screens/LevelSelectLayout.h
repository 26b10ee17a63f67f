// Builds the level select in code under a canvas: a paged row of level cards (the level's map
// from above, its number, name and stars, a lock while it is locked) over a dark backdrop, the
// unlocked count above it and LET'S GO bottom right. The screen's title is the top bar's.
#pragma once

namespace rr {

class MenuKeys;
class SceneObject;
class Screen_LevelSelect;

class LevelSelectLayout {
 public:
  static Screen_LevelSelect& Build(SceneObject& canvas, MenuKeys& keys);
};

}  // namespace rr
