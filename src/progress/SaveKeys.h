// Every key the game keeps in the KeyValueStore, with its default when absent. Composed keys are
// plain concatenations with no separators ("EASYLevel2Unlocked", "NextHARDLevel").
#pragma once

#include <string>
#include <string_view>

#include "progress/LevelType.h"

namespace rr {

struct SaveKeys {
  // --- coins, sessions, controls ---
  static constexpr std::string_view COINS = "COINS";
  static constexpr int COINS_DEFAULT = 500;
  // Times the level-win screen has been shown; the first time it becomes 1 the rating pop-up asks.
  static constexpr std::string_view LEVEL_SESSIONS = "LEVEL_SESSIONS";
  static constexpr int LEVEL_SESSIONS_DEFAULT = 0;
  // A VehicleControlType value.
  static constexpr std::string_view CURRENT_CONTROLS = "CURRENT_CONTROLS";
  static constexpr int CURRENT_CONTROLS_DEFAULT = 2;  // STEERING

  // --- sound, music, haptics (floats stored clamped to 0..1; haptics on only when exactly 1) ---
  static constexpr std::string_view SOUND_VOLUME = "SOUND_VOLUME";
  static constexpr float SOUND_VOLUME_DEFAULT = 1.0f;
  static constexpr std::string_view MUSIC_VOLUME = "MUSIC_VOLUME";
  static constexpr float MUSIC_VOLUME_DEFAULT = 1.0f;
  static constexpr std::string_view IsVibrationEnabled = "IsVibrationEnabled";
  static constexpr int IsVibrationEnabled_DEFAULT = 1;

  // --- mode select ---
  // A LevelType value: the mode last chosen.
  static constexpr std::string_view CURRENT_LEVELTYPE = "CURRENT_LEVELTYPE";
  static constexpr int CURRENT_LEVELTYPE_DEFAULT = 1;  // EASY
  // Index of the highlighted mode button.
  static constexpr std::string_view CurrentMode = "CurrentMode";
  static constexpr int CurrentMode_DEFAULT = 1;

  // --- levels (int flags default 0; the time is a float, 0 = none recorded) ---
  static std::string LevelUnlocked(LevelType type, int levelIndex);
  static std::string LevelStarsAchieved(LevelType type, int levelIndex);
  static std::string LevelTimeCompleted(LevelType type, int levelIndex);
  static std::string NextLevel(LevelType type);

  // --- vehicles: ownership by position, watched videos by name ---
  static std::string VehicleUnlocked(int vehicleIndex);
  static std::string VehicleWatchedVideos(std::string_view vehicleName);
  static constexpr std::string_view currentSelectedVehicle = "currentSelectedVehicle";

  // --- avatars ---
  static constexpr std::string_view SG_CURRENTAVATAR = "SG_CURRENTAVATAR";
  static std::string SG_ISAVATARUNLOCKED(int avatarId);
  // Never written by the game, so it always reads 0.
  static constexpr std::string_view SG_GEMS = "SG_GEMS";

  // 1 while the drag-to-look hint is still shown; created as 1 by the HUD, cleared by the first drag.
  static constexpr std::string_view Drag = "Drag";
  // The bay assist slows the rig as it nears a parking bay at speed: on (1) unless turned off.
  static constexpr std::string_view BayAssist = "BayAssist";
  static constexpr int BayAssist_DEFAULT = 1;
};

}  // namespace rr
