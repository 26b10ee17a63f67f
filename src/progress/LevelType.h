// The three game modes. Their names are part of the saved keys ("EASYLevel2Unlocked").
#pragma once

#include <optional>
#include <string_view>

namespace rr {

enum class LevelType : int {
  FREE = 0,  // random level, no progression
  EASY = 1,
  HARD = 2,
};

// "FREE", "EASY" or "HARD"; any other stored value also reads as "FREE", the mode with no progression.
std::string_view LevelTypeName(LevelType type);
// The mode named exactly "FREE", "EASY" or "HARD"; none for anything else.
std::optional<LevelType> ParseLevelType(std::string_view name);

}  // namespace rr
