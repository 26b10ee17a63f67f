// The level-failed screen: why the run failed, the level, its best time and the time left, with
// restart, home, and the continue button that brings up the revive offer over it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace rr {

class Screen_LevelFailed : public Component {
 public:
  Ref<Text> text_levelNumber;
  Ref<Text> text_bestTime;
  Ref<Text> text_currentTime;
  Ref<Text> text_coinsGained;
  // "Time's up", "You hit an obstacle", or the fail zone's own words.
  Ref<Text> text_failReason;
  std::string text_Title = "Level failed";
  // The revive screen the continue button opens; it lies directly over this one.
  Ref<SceneObject> reviveScreen;

  void Button_RestartClicked();
  void Button_HomeClicked();
  void Button_ContinueClicked();

  // Every showing refreshes the texts and plays the Fail sound.
  void OnActivate() override;
};

}  // namespace rr
