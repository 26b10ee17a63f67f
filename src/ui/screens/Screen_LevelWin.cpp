// Receiving the result of a won run.
#include "ui/screens/Screen_LevelWin.h"

namespace rr {

void Screen_LevelWin::Show(const LevelRef& level, float levelTime, int coinGained, int achievedStars) {
  coinsGained = coinGained;
  shownLevel = level;
  shownLevelTime = levelTime;
  shownStars = achievedStars;
  ++showCount;
}

}  // namespace rr
