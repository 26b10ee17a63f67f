// The line protocol's commands that read the records of the run: "screens" (the screen manager's
// stack), "events" (the run reporter's lines across Restart and Next), "log" (the engine log),
// "sounds" (every clip the headless audio device started) and "app" (addresses opened, quit
// asked). Each record but the stack and the app's is read from "since" on and answers the "next"
// to ask for.
#pragma once

namespace rr {

class DriveProtocol;

class RunDriveCommands {
 public:
  static void AddTo(DriveProtocol& protocol);
};

}  // namespace rr
