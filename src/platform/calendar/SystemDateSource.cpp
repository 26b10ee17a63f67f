/*
 * Reads the system clock on each call and breaks it into a local calendar day.
 */
#include "platform/calendar/SystemDateSource.h"

#include <ctime>

namespace rr {

LocalDate SystemDateSource::Today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace rr
