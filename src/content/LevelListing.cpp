/*
 * Reads every level file the catalogue names, with the loader's full checks, into entries that
 * Line then prints as tab-separated text.
 */
#include "content/LevelListing.h"

#include "content/CatalogueLoader.h"
#include "content/JsonReader.h"
#include "content/LevelTemplateLoader.h"

namespace rr {

std::vector<LevelListing::Entry> LevelListing::Read(const std::filesystem::path& root, const LevelLooks& looks) {
  std::vector<Entry> out;
  const JsonReader file = JsonReader::Load(root, std::string(CatalogueLoader::LevelsFile));
  for (const char* mode : {"easy", "hard", "free"}) {
    if (!file.Has(mode)) continue;
    // Numbering restarts in each mode: the second hard level is "hard:2" however many easy ones
    // precede it.
    int n = 0;
    for (const JsonReader& entry : file[mode].Items()) {
      const std::string level = entry["levelFile"].FileReference();
      out.push_back({std::string(mode) + ":" + std::to_string(++n), level, LevelTemplateLoader::ReadLayout(root, level, looks)});
    }
  }
  return out;
}

std::string LevelListing::Line(const Entry& e) {
  std::string line = e.level + "\t" + e.layout.name;
  // With no description the line has two fields and no trailing tab.
  if (!e.layout.description.empty()) line += "\t" + e.layout.description;
  return line;
}

}  // namespace rr
