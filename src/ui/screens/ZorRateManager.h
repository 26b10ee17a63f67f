// Opens the rating pop-up. One manager serves the whole run of the app; the pop-up itself is a
// screen of the scene that shows it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class ZorRateManager : public Component {
 public:
  static inline Ref<ZorRateManager> Instance;

  // The app's own store identifier (from the build settings); the platform's app identifier
  // when empty.
  std::string appIdentifier;

  // Opens the "RatingPopUp" screen and prepares it for the app's identifier.
  void RateGame();

  // The first one registers and survives scene loads; a later one destroys its own object.
  void OnCreate() override;
};

}  // namespace rr
