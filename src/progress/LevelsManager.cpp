// Level progress: unlocks, stars, recorded times and the next level of each mode.
#include "progress/LevelsManager.h"

#include "platform/core/InstanceClaim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStore.h"

namespace rr {

const LevelsList& LevelsManager::LevelsOf(LevelType type) const {
  switch (type) {
    case LevelType::HARD: return hardLevels;
    case LevelType::EASY: return easyLevels;
    case LevelType::FREE: break;
  }
  return freeLevels;
}

int LevelsManager::GetLevelIndex(const Level& level) const {
  switch (level.type) {
    case LevelType::HARD: return hardLevels.IndexOf(&level);
    case LevelType::EASY: return easyLevels.IndexOf(&level);
    case LevelType::FREE: break;
  }
  // Free levels share one set of keys: there is no progression to tell them apart.
  return 0;
}

void LevelsManager::UnlockLevel(const Level& level) {
  SaveStore::SetInt(GetWorld(), SaveKeys::LevelUnlocked(level.type, GetLevelIndex(level)), 1);
}

bool LevelsManager::IsLevelUnlocked(const Level& level) const {
  return SaveStore::GetFlag(GetWorld(), SaveKeys::LevelUnlocked(level.type, GetLevelIndex(level)));
}

void LevelsManager::LevelCompleted() {
  if (currentSelectedLevel) UnlockAndSetNextLevel(*currentSelectedLevel);
}

void LevelsManager::UnlockAndSetNextLevel(const Level& level) {
  const int i = GetLevelIndex(level);
  // For the last level this flags a position past the end, which nothing reads.
  SaveStore::SetInt(GetWorld(), SaveKeys::LevelUnlocked(level.type, i + 1), 1);
  const int n = level.type == LevelType::HARD ? hardLevels.Count() : easyLevels.Count();
  SaveStore::SetInt(GetWorld(), SaveKeys::NextLevel(level.type), i + 1 < n ? i + 1 : 0);
}

LevelRef LevelsManager::GetNextLevel(LevelType type) const {
  if (type != LevelType::EASY && type != LevelType::HARD) return nullptr;
  const LevelsList& levels = LevelsOf(type);
  const int k = SaveStore::GetInt(GetWorld(), SaveKeys::NextLevel(type), 0);
  // A stored index outside the list (the list was shortened, or the file was edited) restarts
  // the mode at its first level rather than reading past the list.
  if (auto level = levels.At(k)) return level;
  return levels.At(0);
}

LevelRef LevelsManager::GetRandomFreeLevel() {
  if (freeLevels.Empty()) return nullptr;
  return freeLevels.At(GetWorld().random.Range(0, freeLevels.Count()));
}

int LevelsManager::GetLevelStarsAchieved(const Level& level) const {
  return SaveStore::GetInt(GetWorld(), SaveKeys::LevelStarsAchieved(level.type, GetLevelIndex(level)), 0);
}

void LevelsManager::SetLevelStarsAchieved(const Level& level, int stars) {
  SaveStore::SetInt(GetWorld(), SaveKeys::LevelStarsAchieved(level.type, GetLevelIndex(level)), stars);
}

float LevelsManager::GetLevelTime(const Level& level) const {
  return SaveStore::GetFloat(GetWorld(), SaveKeys::LevelTimeCompleted(level.type, GetLevelIndex(level)), 0.0f);
}

void LevelsManager::SetLevelTime(const Level& level, float seconds) {
  SaveStore::SetFloat(GetWorld(), SaveKeys::LevelTimeCompleted(level.type, GetLevelIndex(level)), seconds);
}

void LevelsManager::OnCreate() {
  // A duplicate goes on with the steps below; its object goes at the end of the frame.
  ClaimInstance(Instance, *this);
  Object().SurviveSceneLoads();
  if (isTesting) {
    currentSelectedLevel = easyLevels.At(currentLevelNumber);
    if (!currentSelectedLevel) currentSelectedLevel = easyLevels.At(0);
  }
}

void LevelsManager::OnStart() {
  if (auto first = easyLevels.At(0)) UnlockLevel(*first);
  if (auto first = hardLevels.At(0)) UnlockLevel(*first);
}

}  // namespace rr
