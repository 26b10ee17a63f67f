// Reads and checks a level file (the format: LevelFile.h) into a LevelFile. Every fault is one
// ContentError naming the file and the field; what comes back is a level that can be built.
#pragma once

#include <filesystem>

#include "content/LevelFile.h"
#include "content/LevelLooks.h"
#include "run/Cargo.h"

namespace rr {

class JsonReader;

class LevelFileReader {
 public:
  // `looks` gives what a prop, an arrow or a coin looks like unless the file says; a texture may
  // be an image under `contentRoot` (none: only the renderer's own). Throws ContentError.
  static LevelFile Read(const JsonReader& root, const LevelLooks& looks, const std::filesystem::path* contentRoot);
  // A trailer kind as the file spells it ("ConcreteTanker").
  static const char* LoaderName(Loaders kind);
};

}  // namespace rr
