#include "ui/screens/StarHandler.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "progress/AppDataManager.h"
#include "progress/LevelsManager.h"
#include "ui/screens/LevelListChoice.h"

namespace rr {

void StarHandler::OnActivate() {
  const LevelsManager* manager = LevelsManager::Instance.Get();
  if (!manager) return;
  // Taken once: a later showing (the screen coming back) must not pick up another button's index.
  if (levelIndex < 0) levelIndex = manager->currentLevelNumber;
  list = LevelListChoice::For(*manager, list);
  if (!list) return;
  const LevelRef level = list->At(levelIndex);
  if (!level) return;
  const int stars = std::min(manager->GetLevelStarsAchieved(*level), static_cast<int>(image_showingStars.size()));
  for (int i = 0; i < stars; ++i)
    if (auto* img = image_showingStars[static_cast<size_t>(i)].Get()) img->Object().SetActive(true);
}

}  // namespace rr
