// The line protocol's commands that read what a tester checks on screen, one widget or object at
// "path": "text", "image", "slider" (and sets its value), "page" (a paged view; goes to a page),
// "toggle" (the button pair shown, a gear toggle's gear) and "object" (transform, speed, a truck's
// km/h).
#pragma once

namespace rr {

class DriveProtocol;

class WidgetDriveCommands {
 public:
  static void AddTo(DriveProtocol& protocol);
};

}  // namespace rr
