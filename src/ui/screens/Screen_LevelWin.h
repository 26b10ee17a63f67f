// The level-won screen's entry point: the level controller opens the Win screen and hands it the
// result of the run. This holds the result; the screen's stars, texts, reward payment and buttons
// are built on it.
#pragma once

#include "platform/core/Component.h"
#include "progress/LevelsList.h"

namespace rr {

class Screen_LevelWin : public Component {
 public:
  // The reward of this run, as passed to Show.
  int coinsGained = 0;
  // The rest of the result the screen was shown with.
  LevelRef shownLevel;
  float shownLevelTime = 0.0f;
  int shownStars = 0;
  int showCount = 0;

  // Called right after the screen opened: the level, the seconds left at the finish, the coin
  // reward and the stars (1 to 3).
  void Show(const LevelRef& level, float levelTime, int coinGained, int achievedStars);
};

}  // namespace rr
