// Reads a model file (glTF 2.0 binary under content/models/) into a Model: its nodes as they stand
// (the file's axes and metres are the game's, so nothing is converted but the colours) and its
// triangles per surface. A file that is missing, truncated, not glTF, over its kind's triangle
// budget or with indices out of range is refused with the file and the reason; nothing throws out
// and no bytes can crash it.
//
// What a model holds and how its nodes are named is docs/ART.md's. The kind, and so the budget, is
// the start of the name: truck_*, trailer_*, cargo_*, place_*, house_* and building_*, and the
// roadside's tree_*, bush, rock, grass_*, edge_*, prop_tank and prop_container; anything else is a
// small prop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "content/ContentResult.h"
#include "platform/render/Model.h"

namespace rr {

class ModelLoader {
 public:
  enum class Detail { Full, Low };

  // "content/models/truck_1.glb", or "content/models/truck_1_low.glb" for the low detail.
  static std::string File(std::string_view name, Detail detail);
  // The most triangles a model of that name may have at that detail.
  static size_t Budget(std::string_view name, Detail detail);

  // Reads content/models/<name>[_low].glb under `root` (the folder that holds content/).
  static ContentResult<Model> Load(const std::filesystem::path& root, std::string_view name, Detail detail);
  // The same from bytes already read; `file` names them in errors.
  static ContentResult<Model> Parse(std::span<const uint8_t> bytes, const std::string& file, size_t budget);
};

}  // namespace rr
