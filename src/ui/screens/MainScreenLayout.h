// Builds the main menu's first page in code under a canvas: the title and tagline, the way to
// the other game and out, and PLAY bottom right.
#pragma once

namespace rr {

class MenuKeys;
class SceneObject;
class Screen_Main;
struct BuildSettings;

class MainScreenLayout {
 public:
  static Screen_Main& Build(SceneObject& canvas, const BuildSettings& settings, MenuKeys& keys);
};

}  // namespace rr
