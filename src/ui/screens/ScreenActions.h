// What the screens over a running level do alike: the top bar's title and back button when a
// screen shows, and leaving through the scene loader. (Press feedback: ui/framework/ButtonFeedback.)
#pragma once

#include <string>

namespace rr {

class ScreenActions {
 public:
  // Hides the top bar's back button and writes `title` into the bar.
  static void PresentTitle(const std::string& title);
  // Loads the scene through the scene loader (nothing without one).
  static void LoadScene(const std::string& sceneName);
  // The menu and gameplay scene names the saved-data manager holds (their defaults without one).
  static std::string MainScene();
  static std::string GameplayScene();
};

}  // namespace rr
