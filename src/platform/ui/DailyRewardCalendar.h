// A cycle of daily rewards: day 1, day 2, ... each with its coin amount; one day's reward can be
// claimed per local calendar day, and claiming moves the cycle on (after the last day, day 1 comes
// round again). The state is two keys of the save store: the day of the cycle that comes next and
// the date of the last claim.
//
// Clock rules: a claim needs today's date to be later than the date of the last claim, so a clock
// set back, a restart or a second press on the same day never pays twice; a date far ahead pays the
// one next day of the cycle, never a backlog of missed days. Today comes from DateSource::Of.
//
// The day display: one DayView per day of the cycle, refreshed by RefreshDays (when the scene
// starts, after each claim, and whenever the screen around it asks).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class Image;
class SceneObject;
class Text;

class DailyRewardCalendar : public Component {
 public:
  static constexpr const char* kNextDayKey = "DAILY_REWARD_NEXT_DAY";
  static constexpr const char* kLastClaimKey = "DAILY_REWARD_LAST_CLAIM";

  enum class DayState { Claimed, Claimable, Tomorrow, Later };

  // Coins of day 1, day 2, ...
  std::vector<int> dayCoins;

  struct DayView {
    Ref<Image> background;
    Ref<Text> status;
    Ref<SceneObject> claimedMark;
  };
  std::vector<DayView> dayViews;
  Color claimedColor = Color::Rgb(0x2e7d4f, 0.9f);
  Color claimableColor = Color::Rgb(0xffb300);
  Color waitingColor = Color::Rgb(0x14202c, 0.72f);

  // After each refresh of the day display: the day (from 1) whose reward can be claimed now, or 0.
  std::vector<std::function<void(int)>> onRefreshed;
  // After a claim: the day (from 1) whose prize was claimed.
  std::vector<std::function<void(int)>> onPrizeClaimed;

  int DayCount() const { return static_cast<int>(dayCoins.size()); }
  // The day (from 1) of the cycle that the next claim pays; 0 with no days.
  int CurrentDay() const;
  bool CanClaimToday() const;
  // The day (from 1) that can be claimed now, or 0.
  int ClaimableDay() const { return CanClaimToday() ? CurrentDay() : 0; }
  DayState StateOf(int day) const;
  // The amount of day (from 1); 0 outside the cycle.
  int CoinsOfDay(int day) const;

  void RefreshDays();
  // Claims today's prize when there is one: stores the claim, moves the cycle on, tells
  // onPrizeClaimed and refreshes. False (and nothing changes) when today's prize was taken.
  bool ClaimPrize();

  void OnStart() override { RefreshDays(); }

 private:
  int Today() const;
};

}  // namespace rr
