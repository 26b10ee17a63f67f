/*
 * Turns a level file into a picture in three steps, each needing the one before: a guarded read of
 * the layout, painting in memory, then writing the PNG. A failed read or write prints to standard
 * error and gives exit code 1.
 */
#include "app/LevelMapFile.h"

#include <cstdio>

#include "content/LevelMapPainter.h"
#include "content/LevelTemplateLoader.h"
#include "desktop/image/ImageFiles.h"

namespace rr {

int LevelMapFile::Write(const std::string& root, const std::string& levelFile, const std::string& png) {
  const auto layout = GuardedLoad(levelFile, [&] { return LevelTemplateLoader::ReadLayout(root, levelFile); });
  if (!layout) {
    std::fprintf(stderr, "rigrun: bad content: %s\n", layout.error->Line().c_str());
    return 1;
  }
  if (!ImageFiles::WritePng(png, LevelMapPainter::Paint(layout.value))) {
    std::fprintf(stderr, "rigrun: cannot write %s\n", png.c_str());
    return 1;
  }
  std::printf("%s: %s\n", png.c_str(), layout.value.name.c_str());
  return 0;
}

}  // namespace rr
