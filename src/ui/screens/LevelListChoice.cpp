/*
 * Chooses by the current game mode; the hard or easy result points into `levels` itself, so it
 * must not outlive it, and without the saved-data manager `previous` comes back.
 */
#include "ui/screens/LevelListChoice.h"

#include "progress/AppDataManager.h"
#include "progress/LevelsManager.h"

namespace rr {

const LevelsList* LevelListChoice::For(const LevelsManager& levels, const LevelsList* previous) {
  const AppDataManager* data = AppDataManager::Instance.Get();
  if (!data) return previous;
  if (data->currentGameMode == LevelType::HARD) return &levels.hardLevels;
  if (data->currentGameMode == LevelType::EASY) return &levels.easyLevels;
  return previous;
}

}  // namespace rr
