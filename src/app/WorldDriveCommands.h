// The line protocol's commands that read the world as it stands: "roots" (the root objects'
// names), "find" (one object: active, tag, children, components) and "scene" (the active scene,
// and whether a change of scene is under way).
#pragma once

namespace rr {

class DriveProtocol;

class WorldDriveCommands {
 public:
  static void AddTo(DriveProtocol& protocol);
};

}  // namespace rr
