/*
 * Registers a handler that reads or moves the date given by the world's DateSource. A request
 * without "set" or "days" leaves the source alone; the first with either installs a
 * ManualDateSource starting at the current date, which later requests find again through the
 * world.
 */
#include "app/CalendarDriveCommand.h"

#include <memory>

#include "app/DriveProtocol.h"
#include "platform/calendar/DateSource.h"
#include "platform/calendar/ManualDateSource.h"
#include "platform/core/World.h"
#include "platform/ui/DailyRewardCalendar.h"

namespace rr {

void CalendarDriveCommand::AddTo(DriveProtocol& protocol) {
  protocol.Add("date", [](DriveProtocol::Request& r) {
    World& world = r.world;
    auto* manual = dynamic_cast<ManualDateSource*>(world.GetService<DateSource>());
    if ((r.Has("set") || r.Has("days")) && !manual) {
      // From the first change on, the protocol's own clock replaces the device's.
      auto source = std::make_shared<ManualDateSource>(DateSource::Of(world).Today());
      manual = source.get();
      // `source` ends with this block, so `manual` stays usable below only because the world holds
      // the service.
      world.SetService<DateSource>(source);
    }
    // "set" goes before "days", so 2027-01-01 with -3 gives 2026-12-29.
    if (r.Has("set")) {
      const auto date = LocalDate::Parse(r.String("set"));
      if (!date) throw DriveProtocol::DriveError("set is a date YYYY-MM-DD");
      manual->Set(*date);
    }
    if (r.Has("days")) {
      // Steps add up: the sum stays within the years 1 to 9999, so the day count never overflows.
      const long long next = static_cast<long long>(manual->Today().DayNumber()) + r.Int("days", -36500, 36500, 0);
      if (next < LocalDate::Parse("0001-01-01")->DayNumber() || next > LocalDate::Parse("9999-12-31")->DayNumber())
        throw DriveProtocol::DriveError("days would leave the years 1 to 9999");
      // The difference is just the requested step again, so it fits an int.
      manual->AddDays(static_cast<int>(next - manual->Today().DayNumber()));
    }
    r.out["today"] = DateSource::Of(world).Today().ToString();
    if (auto* calendar = world.FindComponent<DailyRewardCalendar>()) r.out["claimable"] = calendar->ClaimableDay();
  });
}

}  // namespace rr
