// A date that only changes when told: for tests and for QA moving the device clock by hand.
#pragma once

#include "platform/calendar/DateSource.h"

namespace rr {

class ManualDateSource : public DateSource {
 public:
  explicit ManualDateSource(LocalDate d = {}) : date(d) {}
  LocalDate Today() const override { return date; }
  void Set(LocalDate d) { date = d; }
  void AddDays(int days) { date = LocalDate::FromDayNumber(date.DayNumber() + days); }

 private:
  LocalDate date;
};

}  // namespace rr
