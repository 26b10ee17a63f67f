// The composed saved keys.
#include "progress/SaveKeys.h"

namespace rr {

namespace {
// The suffix starts with a letter, so it also ends the number: indexes 1 and 11 give different
// keys. The text from LevelTypeName is part of the saved key, so changing it loses sight of
// progress already stored.
std::string LevelKey(LevelType type, int levelIndex, std::string_view suffix) {
  std::string key(LevelTypeName(type));
  key += "Level";
  key += std::to_string(levelIndex);
  key += suffix;
  return key;
}
}  // namespace

std::string SaveKeys::LevelUnlocked(LevelType type, int levelIndex) { return LevelKey(type, levelIndex, "Unlocked"); }
std::string SaveKeys::LevelStarsAchieved(LevelType type, int levelIndex) {
  return LevelKey(type, levelIndex, "StarsAchieved");
}
std::string SaveKeys::LevelTimeCompleted(LevelType type, int levelIndex) {
  return LevelKey(type, levelIndex, "TimeCompleted");
}
std::string SaveKeys::NextLevel(LevelType type) { return "Next" + std::string(LevelTypeName(type)) + "Level"; }

// The position is part of the key, so reordering the garage list would pass stored ownership to a
// different truck.
std::string SaveKeys::VehicleUnlocked(int vehicleIndex) { return "Vehicle" + std::to_string(vehicleIndex) + "Unlocked"; }
// Keyed by name, so the count follows a truck that moves in the list but starts over if it is
// renamed.
std::string SaveKeys::VehicleWatchedVideos(std::string_view vehicleName) {
  return "Vehicle" + std::string(vehicleName) + "WatchedVideos";
}

std::string SaveKeys::SG_ISAVATARUNLOCKED(int avatarId) { return "SG_ISAVATARUNLOCKED" + std::to_string(avatarId); }

}  // namespace rr
