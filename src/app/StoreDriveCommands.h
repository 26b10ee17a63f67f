// The line protocol's commands on the save, through the world's key-value store as the game reads
// and writes it: "store" (one key, read as int, float or string with a default), "store-set",
// "store-delete" and "store-keys".
#pragma once

namespace rr {

class DriveProtocol;

class StoreDriveCommands {
 public:
  static void AddTo(DriveProtocol& protocol);
};

}  // namespace rr
