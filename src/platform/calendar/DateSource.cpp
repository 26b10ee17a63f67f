/*
 * Picks a world's date source: its registered service if there is one, else a clock object shared
 * by all worlds.
 */
#include "platform/calendar/DateSource.h"

#include "platform/calendar/SystemDateSource.h"
#include "platform/core/World.h"

namespace rr {

const DateSource& DateSource::Of(const World& world) {
  static const SystemDateSource device;
  if (const DateSource* set = world.GetService<DateSource>()) return *set;
  return device;
}

}  // namespace rr
