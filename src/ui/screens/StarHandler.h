// The stars on one level button of the level select: as many star pictures as the stars of the
// level's latest completion. The button's level is the one the level select was building when the
// button was first shown (LevelsManager::currentLevelNumber); the stars are only ever shown.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/LevelsList.h"

namespace rr {

class Image;

class StarHandler : public Component {
 public:
  std::vector<Ref<Image>> image_showingStars;

  int LevelIndex() const { return levelIndex; }
  void OnActivate() override;

 private:
  int levelIndex = -1;
  const LevelsList* list = nullptr;
};

}  // namespace rr
