// Builds the mode select in code under a canvas: three cards side by side (free, easy, hard),
// each with its picture, name and line, and CONTINUE bottom right.
#pragma once

namespace rr {

class MenuKeys;
class SceneObject;
class Screen_ModeSelect;

class ModeSelectLayout {
 public:
  static Screen_ModeSelect& Build(SceneObject& canvas, MenuKeys& keys);
};

}  // namespace rr
