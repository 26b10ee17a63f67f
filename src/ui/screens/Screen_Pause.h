// The pause screen: the level timer stopped and the truck held; resume gives everything back (or
// puts a stuck rig back on the road), restart and home leave through the scene loader.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace rr {

class Screen_Pause : public Component {
 public:
  std::string text_Title = "Paused";

  void Button_ResumeClicked();
  // Resumes with the rig put back on the route behind the next point, for a little time.
  void Button_BackOnTheRoadClicked();
  void Button_RestartClicked();
  void Button_HomeClicked();
  // The settings screen over the pause screen; its back returns here.
  void Button_SettingsClicked();

  void OnActivate() override;
};

}  // namespace rr
