// Names of the game modes as the saved keys spell them.
#include "progress/LevelType.h"

namespace rr {

std::string_view LevelTypeName(LevelType type) {
  switch (type) {
    case LevelType::EASY: return "EASY";
    case LevelType::HARD: return "HARD";
    case LevelType::FREE: break;
  }
  return "FREE";
}

std::optional<LevelType> ParseLevelType(std::string_view name) {
  if (name == "FREE") return LevelType::FREE;
  if (name == "EASY") return LevelType::EASY;
  if (name == "HARD") return LevelType::HARD;
  return std::nullopt;
}

}  // namespace rr
