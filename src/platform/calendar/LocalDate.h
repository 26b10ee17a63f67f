// A calendar day on the device's local clock, and its serial number (days since 1970-01-01), so
// days compare and subtract as whole numbers across months and years.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rr {

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  // Days since 1970-01-01 (negative before it).
  int DayNumber() const;
  static LocalDate FromDayNumber(int dayNumber);
  // "YYYY-MM-DD"; nothing for any other text or an impossible day (2026-02-30).
  static std::optional<LocalDate> Parse(std::string_view text);
  std::string ToString() const;

  bool operator==(const LocalDate&) const = default;
};

}  // namespace rr
