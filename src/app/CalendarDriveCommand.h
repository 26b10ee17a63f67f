// The line protocol's "date" command: the local date the daily-reward calendar reads, set by hand
// as a tester would move the device clock.
//   {"cmd":"date"}                      -> {"ok":true,"today":"2026-12-24","claimable":1}
//   {"cmd":"date","set":"2027-01-01"}   -> the date from now on (forwards or backwards)
//   {"cmd":"date","days":-3}            -> moves it by whole days
// "claimable" is the calendar day that can be claimed now (0: none), when a calendar is loaded.
#pragma once

namespace rr {

class DriveProtocol;

class CalendarDriveCommand {
 public:
  static void AddTo(DriveProtocol& protocol);
};

}  // namespace rr
