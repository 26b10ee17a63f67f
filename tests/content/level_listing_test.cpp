// The level list: play order, the catalogue's file for each level, and the name and description
// the level file gives.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include "content/LevelListing.h"
#include "content/LevelTemplateLoader.h"

namespace rr::test {
namespace {

TEST(LevelListingTest, ListsTheShippedLevelsInPlayOrderWithNameAndDescription) {
  const auto levels = LevelListing::Read(RIGRUN_SOURCE_DIR, LevelLooks::Defaults());
  ASSERT_GE(levels.size(), 8u);
  EXPECT_EQ(levels.front().level, "easy:1");
  EXPECT_EQ(levels.front().file, "content/levels/easy_1.json");
  // rfind with position 0 can only match at the very start, so this is a prefix check. The closing
  // tab proves that a description column follows the name, while its wording stays free to change.
  EXPECT_EQ(LevelListing::Line(levels.front()).rfind("easy:1\tBrick Yard\t", 0), 0u) << LevelListing::Line(levels.front());
  for (const auto& e : levels) {
    EXPECT_FALSE(e.layout.name.empty()) << e.file;
    EXPECT_FALSE(e.layout.description.empty()) << e.file;
  }
}

// Not valid JSON until With() has replaced the DESCRIPTION word. The word stands straight after
// the route array, so a replacement must be empty or begin with a comma. The level gives no name
// on purpose.
constexpr const char* kBare = R"({
  "spawn": {"position": [0, 0, 0]}, "finishCamera": {"position": [0, 5, 0], "lookAt": [0, 0, 10]},
  "ground": {"size": [100, 100]}, "cargo": {"loader": "OilTanker"},
  "loaders": [{"kind": "OilTanker", "position": [0, 0, 20]}], "route": [{"zone": "loader", "instruction": "Go"}]
  DESCRIPTION})";

// The 11 is the length of the word DESCRIPTION, so the whole marker goes and nothing around it.
std::string With(const std::string& description) {
  std::string s = kBare;
  s.replace(s.find("DESCRIPTION"), 11, description);
  return s;
}

TEST(LevelListingTest, TheDescriptionIsOptionalButMustBeText) {
  const LevelLayout bare = LevelTemplateLoader::ParseLayout(With(""), "bare.json");
  // A level without a name is listed as "Level", and without a description the line ends there,
  // with no trailing tab.
  EXPECT_EQ(LevelListing::Line({"free:1", "bare.json", bare}), "free:1\tLevel");
  const LevelLayout told = LevelTemplateLoader::ParseLayout(With(", \"description\": \"Just go\""), "told.json");
  EXPECT_EQ(LevelListing::Line({"free:1", "told.json", told}), "free:1\tLevel\tJust go");
  try {
    LevelTemplateLoader::ParseLayout(With(", \"description\": 5"), "bad.json");
    // Reached only when ParseLayout does not throw; without it the test would pass on a number
    // that was accepted.
    ADD_FAILURE() << "a number taken for a description";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.Field(), "description");
  }
}

}  // namespace
}  // namespace rr::test
