// The daily-reward pop-up around the calendar component: it opens by itself half a second after
// the calendar finds a reward waiting; claiming shows "You got R coins!", pays R once and lets the
// coin pictures appear one by one.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TimedRoutine.h"

namespace rr {

class DailyRewardCalendar;
class SceneObject;
class Text;

class Screen_DailyReward : public Component {
 public:
  Ref<SceneObject> rewardPanel;
  Ref<Text> rewardText;
  // Shown one after another when a prize is claimed.
  std::vector<Ref<SceneObject>> coinImages;
  // Seconds between a refresh that finds a claimable day and the screen opening.
  float openDelay = 0.5f;

  // Ties the screen to its calendar (once, when the scene is built).
  void Attach(DailyRewardCalendar& calendar);
  DailyRewardCalendar* Calendar() const { return calendar.Get(); }

  void OnActivate() override;
  void Button_ClaimClicked();
  void Button_CloseRewardPanel();
  void Button_BackClicked();

 private:
  void PrizeClaimed(int day);
  TimedRoutine CoinAnimation();
  Ref<DailyRewardCalendar> calendar;
};

}  // namespace rr
