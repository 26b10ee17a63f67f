// Turns a level file (content/levels/*.json) into the level's template: the route handler on the
// root with its points, arrows, loader zones and cargo, the tagged zones, hurdles, coins, props,
// ground and roads. The whole file is read and checked before a template is handed out, so bad
// content gives one ContentError naming the file and the field, never a half-built level.
//
// The file, in short (positions in metres, yaw in degrees, sizes [width, length] on the ground):
//   { "name": "Quarry run", "description": "Bring the bricks down the hill" (both optional),
//     "spawn": { "position": [x, y, z], "yaw": 0 },
//     "finishCamera": { "position": [x, y, z], "lookAt": [x, y, z] },
//     "ground": { "size": [400, 400], "texture": "grass", "color": "#6a9a4a" },
//     "sky": "dusk",                                  (day, dusk, overcast or night; optional)
//     "roads": [ { "from": [x, z], "to": [x, z], "width": 10 } ],
//     "cargo": { "loader": "ConcreteTanker", "concrete": "Bricks" },
//     "cutScene": { "farm": false, "duration": 5 },              (present: loading plays it)
//     "loaders": [ { "kind": "ConcreteTanker", "position": [...], "yaw": 0, "reach": "park" } ],
//     "zones": [ { "id": "yard", "tag": "Load", "position": [...], "yaw": 90, "size": [6, 12],
//                  "reach": "park" } ],
//     "route": [ { "zone": "loader", "instruction": "Couple the trailer" }, ... ],
//     "pickPoint": { "position": [...], "yaw": 0 }, "loadedObject": { "position": [...] },
//     "hurdles": [ { "position": [...], "size": [x, y, z] } ], "coins": [ [x, y, z] ],
//     "props": [ { "kind": "building", "position": [...], "size": [x, y, z] } ] }
// What a prop, a route arrow or a coin looks like unless the file says: LevelLooks.
// Textures: the renderer's own (platform/render/TextureNames.h) or an image content/textures/<name>.png.
// Zone tags (run/GameTags.h): Finish, Fail, Load, Fuel, FuelTank ("loaders" make the LoaderTrigger zones). A zone is
// reached by driving into it ("reach": "drive", a tall trigger) or by parking on it ("park", a
// flat box the parking controller's ray sees).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "content/ContentResult.h"
#include "content/LevelLayout.h"
#include "content/LevelLooks.h"
#include "platform/core/ObjectTemplate.h"

namespace rr {

class LevelTemplateLoader {
 public:
  // `file` is relative to `root` (the folder that holds content/) and is the name errors show.
  // Throws ContentError.
  static ObjectTemplate Load(const std::filesystem::path& root, const std::string& file,
                             const LevelLooks& looks = LevelLooks::Defaults());
  // As Load, and what the level places on the ground (ReadLayout) from the same one reading.
  static ObjectTemplate Load(const std::filesystem::path& root, const std::string& file, const LevelLooks& looks,
                             LevelLayout& layout);
  // From text already read; `file` names it in errors. Throws ContentError. Without a root, a
  // texture must be one the renderer draws itself.
  static ObjectTemplate Parse(std::string_view text, const std::string& file,
                              const LevelLooks& looks = LevelLooks::Defaults());
  // As Load, with the error as a line instead of an exception.
  static ContentResult<ObjectTemplate> TryLoad(const std::filesystem::path& root, const std::string& file,
                                               const LevelLooks& looks = LevelLooks::Defaults());
  static ContentResult<ObjectTemplate> TryParse(std::string_view text, const std::string& file,
                                                const LevelLooks& looks = LevelLooks::Defaults());

  // What the level places on the ground (for the level picture and the level checks), from the
  // same checked reading as Load and Parse. Throws ContentError.
  static LevelLayout ReadLayout(const std::filesystem::path& root, const std::string& file,
                                const LevelLooks& looks = LevelLooks::Defaults());
  static LevelLayout ParseLayout(std::string_view text, const std::string& file,
                                 const LevelLooks& looks = LevelLooks::Defaults());

  // The boxes the level builds its zones from.
  static constexpr float kDriveZoneHeight = 4.0f;   // tall enough to meet the truck's body
  static constexpr float kParkZoneHeight = 0.15f;   // below the truck's body, under its ray
};

}  // namespace rr
