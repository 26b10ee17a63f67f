// Which list of levels the level select and its stars show: the hard levels in hard mode, the easy
// levels in easy mode, and otherwise the list shown before (none at first).
#pragma once

#include "progress/LevelsList.h"

namespace rr {

class LevelsManager;

class LevelListChoice {
 public:
  static const LevelsList* For(const LevelsManager& levels, const LevelsList* previous);
};

}  // namespace rr
