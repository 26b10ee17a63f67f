/*
 * Converts a calendar day to a serial number and back, and to and from text. Parse relies on both
 * conversions to reject days that do not exist.
 */
#include "platform/calendar/LocalDate.h"

#include <charconv>
#include <cstdio>

namespace rr {

// The proleptic Gregorian day count of H. Hinnant's civil-date algorithms.
int LocalDate::DayNumber() const {
  // Years run from March here, which puts a leap day at the year's end.
  const int y = year - (month <= 2 ? 1 : 0);
  // Division truncates toward zero, so the shift makes year -1 fall in era -1, not 0.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = (month + 9) % 12;
  // Day of the March-based year, from 0: for April mp is 1, giving 31 days before it.
  const int doy = (153 * mp + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days; 719468 moves the zero from 0000-03-01 to 1970-01-01.
  return era * 146097 + doe - 719468;
}

LocalDate LocalDate::FromDayNumber(int z) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  LocalDate d;
  d.day = doy - (153 * mp + 2) / 5 + 1;
  d.month = mp < 10 ? mp + 3 : mp - 9;
  d.year = yoe + era * 400 + (d.month <= 2 ? 1 : 0);
  return d;
}

std::optional<LocalDate> LocalDate::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](size_t at, size_t len, int& out) {
    const char* first = text.data() + at;
    auto [end, ec] = std::from_chars(first, first + len, out);
    return ec == std::errc() && end == first + len;
  };
  LocalDate d;
  if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day)) return std::nullopt;
  // The day's upper limit is left to the round trip below, where 2026-02-30 returns as 2026-03-02.
  if (d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
  // A day that does not exist comes back as another one.
  if (!(FromDayNumber(d.DayNumber()) == d)) return std::nullopt;
  return d;
}

std::string LocalDate::ToString() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
  return buffer;
}

}  // namespace rr
