// The line protocol's commands that drive the truck and move time on: "key" (a key down or up),
// "drive" (the protocol's own pedals and wheel, outranking the autopilot and the player),
// "autopilot" (on or off), "advance" (real seconds of frames) and "frames" (a count of frames).
#pragma once

namespace rr {

class DriveProtocol;

class DrivingDriveCommands {
 public:
  static void AddTo(DriveProtocol& protocol);
};

}  // namespace rr
