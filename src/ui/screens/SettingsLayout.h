// Builds the settings screen in code under a canvas: one panel right of the bottom bar's buttons
// with the sound and music volumes, vibration on or off, the kind of driving controls, the privacy
// page and DONE. The menu builds it, and the gameplay scene for its pause screen.
#pragma once

namespace rr {

class SceneObject;
class Screen_Settings;
struct BuildSettings;

class SettingsLayout {
 public:
  static Screen_Settings& Build(SceneObject& canvas, const BuildSettings& settings);
};

}  // namespace rr
