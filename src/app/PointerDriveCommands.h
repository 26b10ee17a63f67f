// The line protocol's pointer commands, pressing what a player presses through the UI event path
// a mouse or a touch takes: "click" (a Button's callbacks, no pointer), "tap", "press", "move",
// "release", "hold", "drag" and "swipe". Each aims at the centre of "path" as laid out or at "x",
// "y" in window pixels; the table in DriveProtocol.h gives their arguments and answers.
#pragma once

namespace rr {

class DriveProtocol;
class SceneObject;
class UiPointerHandler;

class PointerDriveCommands {
 public:
  static void AddTo(DriveProtocol& protocol);
  // The handler a press (or, with `drag`, a drag) on `object` reaches: the nearest live one at or
  // above it within its canvas; none when nothing there takes it.
  static UiPointerHandler* HandlerAbove(SceneObject& object, bool drag);
};

}  // namespace rr
