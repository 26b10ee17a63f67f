// The levels of content/catalogue/levels.json in play order (easy, hard, free), each with its file
// and the name and one-line description the level file gives.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/LevelLayout.h"
#include "content/LevelLooks.h"

namespace rr {

class LevelListing {
 public:
  struct Entry {
    std::string level;  // "easy:1"
    std::string file;   // "content/levels/easy_1.json"
    LevelLayout layout;
  };
  // Throws ContentError naming the file and field of what cannot be read.
  static std::vector<Entry> Read(const std::filesystem::path& root, const LevelLooks& looks);
  // "easy:1<TAB>Brick Yard<TAB>Couple the trailer ...": the name and the description when given.
  static std::string Line(const Entry& e);
};

}  // namespace rr
