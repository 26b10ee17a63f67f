// Where the game reads today's local date from. The device clock serves unless a world has another
// source registered (tests and the line protocol set the day by hand).
#pragma once

#include "platform/calendar/LocalDate.h"

namespace rr {

class World;

class DateSource {
 public:
  virtual ~DateSource() = default;
  virtual LocalDate Today() const = 0;

  // The world's registered source, else the device clock.
  static const DateSource& Of(const World& world);
};

}  // namespace rr
