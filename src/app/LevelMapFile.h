// `rigrun --map FILE --out PNG`: the level picture (content/LevelMapPainter) of one level file,
// written as a PNG without a window.
#pragma once

#include <string>

namespace rr {

class LevelMapFile {
 public:
  // Reads the level file (relative to `root`) and writes its picture to `png`. Returns the exit
  // code; prints the error line on failure.
  static int Write(const std::string& root, const std::string& levelFile, const std::string& png);
};

}  // namespace rr
