// Marks a scene object as a screen of the screen manager and says how it opens.
#pragma once

#include "platform/core/Component.h"
#include "ui/framework/ZorScreenName.h"

namespace rr {

class ZorScreen : public Component {
 public:
  ZorScreen() = default;
  ZorScreen(ZorScreenName name, bool isFullScreen, bool isFirstScreen = false)
      : screenName(name), fullScreen(isFullScreen), firstScreen(isFirstScreen) {}

  ZorScreenName screenName = ZorScreenName::Main;
  // Opening a full-screen screen hides the one below it; any other opens as a pop-up over it.
  bool fullScreen = true;
  // Shown when the scene starts.
  bool firstScreen = false;
};

}  // namespace rr
