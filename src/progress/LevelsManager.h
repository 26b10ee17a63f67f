// The level catalogue: the levels of each mode, the level the next run plays, and per-level
// progress (unlocks, stars, recorded time, the next level of each mode) in the store.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/LevelsList.h"

namespace rr {

class LevelsManager : public Component {
 public:
  static inline Ref<LevelsManager> Instance;

  LevelsList easyLevels;  // play order
  LevelsList hardLevels;  // play order
  LevelsList freeLevels;  // order irrelevant
  // The level the next gameplay scene runs; none until a level is picked.
  LevelRef currentSelectedLevel;
  // When set, the easy level at currentLevelNumber is selected as soon as the manager is created.
  bool isTesting = false;
  // Scratch index: the level select writes the index of the item it is building, and that item's
  // star display reads it.
  int currentLevelNumber = 0;

  // hardLevels for HARD, easyLevels for EASY, freeLevels otherwise.
  const LevelsList& LevelsOf(LevelType type) const;

  // Position in the list of the level's own type (-1 when absent); always 0 for FREE.
  int GetLevelIndex(const Level& level) const;
  void UnlockLevel(const Level& level);
  // Only a stored value of exactly 1 counts.
  bool IsLevelUnlocked(const Level& level) const;
  // UnlockAndSetNextLevel(currentSelectedLevel); nothing without a selected level.
  void LevelCompleted();
  // Unlocks the level after `level` and makes it the next level of the mode (after the last level,
  // the first). The next level follows the level just completed, not the furthest reached.
  void UnlockAndSetNextLevel(const Level& level);
  // The stored next level of EASY or HARD; none for FREE or when the list is empty. A stored index
  // outside the list (a list shortened since) gives the first level.
  LevelRef GetNextLevel(LevelType type) const;
  // A uniformly random free level; none when there are none.
  LevelRef GetRandomFreeLevel();
  int GetLevelStarsAchieved(const Level& level) const;
  void SetLevelStarsAchieved(const Level& level, int stars);
  // The best time left: seconds left on the clock at the recorded completion; 0 = none recorded.
  float GetLevelTime(const Level& level) const;
  void SetLevelTime(const Level& level, float seconds);

  // First instance registers, a duplicate destroys its object; survives scene loads; isTesting.
  void OnCreate() override;
  // Level 1 of easy and of hard mode is unlocked on every run.
  void OnStart() override;
};

}  // namespace rr
