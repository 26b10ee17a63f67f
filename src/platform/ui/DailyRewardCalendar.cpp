/*
 * Keeps the reward cycle in two store keys and paints it onto the day views. Nothing is cached
 * between calls: CurrentDay and CanClaimToday read the store afresh, and StateOf combines them for
 * RefreshDays. ClaimPrize writes both keys before it calls the listeners, so they already see the
 * moved cycle.
 */
#include "platform/ui/DailyRewardCalendar.h"

#include "platform/calendar/DateSource.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rr {

int DailyRewardCalendar::Today() const { return DateSource::Of(GetWorld()).Today().DayNumber(); }

int DailyRewardCalendar::CurrentDay() const {
  if (dayCoins.empty()) return 0;
  const KeyValueStore* store = GetWorld().GetService<KeyValueStore>();
  // The key holds a 0-based index, so a missing key reads as 0 and gives day 1.
  const int next = store ? store->GetInt(kNextDayKey, 0) : 0;
  // A stored day outside the cycle (a cycle shortened since, a damaged value) starts it over.
  return next >= 0 && next < DayCount() ? next + 1 : 1;
}

bool DailyRewardCalendar::CanClaimToday() const {
  const KeyValueStore* store = GetWorld().GetService<KeyValueStore>();
  if (!store || dayCoins.empty()) return false;
  if (!store->HasKey(kLastClaimKey)) return true;
  // Strictly later: the same day, or a clock set back before the last claim, pays nothing.
  return Today() > store->GetInt(kLastClaimKey, 0);
}

DailyRewardCalendar::DayState DailyRewardCalendar::StateOf(int day) const {
  // In a 7-day cycle, claiming day 1 makes this 2: day 1 shows Claimed, day 2 Tomorrow, the rest
  // Later. Claiming day 7 makes it 1, so no day shows Claimed.
  const int current = CurrentDay();
  if (day < current) return DayState::Claimed;
  if (day == current) return CanClaimToday() ? DayState::Claimable : DayState::Tomorrow;
  return DayState::Later;
}

int DailyRewardCalendar::CoinsOfDay(int day) const {
  return day >= 1 && day <= DayCount() ? dayCoins[static_cast<size_t>(day - 1)] : 0;
}

void DailyRewardCalendar::RefreshDays() {
  // Walks the views, not dayCoins; a view beyond the cycle gets Later and an empty status.
  for (int day = 1; day <= static_cast<int>(dayViews.size()); ++day) {
    const DayView& view = dayViews[static_cast<size_t>(day - 1)];
    const DayState state = StateOf(day);
    if (auto* bg = view.background.Get())
      bg->color = state == DayState::Claimed ? claimedColor : state == DayState::Claimable ? claimableColor : waitingColor;
    if (auto* status = view.status.Get())
      status->text = state == DayState::Claimed     ? "Claimed"
                     : state == DayState::Claimable ? "Today"
                     : state == DayState::Tomorrow  ? "Tomorrow"
                                                    : "";
    if (auto* mark = view.claimedMark.Get()) mark->SetActive(state == DayState::Claimed);
  }
  const int claimable = ClaimableDay();
  for (auto& f : onRefreshed) f(claimable);
}

bool DailyRewardCalendar::ClaimPrize() {
  KeyValueStore* store = GetWorld().GetService<KeyValueStore>();
  if (!store || !CanClaimToday()) return false;
  // Read before the keys change; afterwards CurrentDay names the following day.
  const int day = CurrentDay();
  // The date first: whatever happens after, this day cannot pay again.
  store->SetInt(kLastClaimKey, Today());
  // The claimed day's 1-based number is the next day's 0-based index: of 7 days, 3 stores 3 (day
  // 4) and 7 stores 0 (day 1).
  store->SetInt(kNextDayKey, day % DayCount());
  for (auto& f : onPrizeClaimed) f(day);
  RefreshDays();
  return true;
}

}  // namespace rr
