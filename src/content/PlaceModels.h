// The places a level file sets down by kind (a brick yard, a farm, a house) and the model each is
// drawn from (content/models/, docs/ART.md), with the collision boxes the level builds its static
// colliders from. The boxes are read from the model file's node table alone (its JSON chunk), never
// its meshes, so a headless run builds the same colliders as a drawn one at the cost of a few
// hundred bytes parsed per model; they are cached for the whole run.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace rr {

class PlaceModels {
 public:
  // The kinds as level files name them, and the model of each, in the same order.
  static constexpr std::array<std::string_view, 11> kKinds = {
      "brickyard", "site", "farm", "fuel", "carlot", "harbour", "warehouse", "cottage", "semis", "bungalow", "works"};
  static constexpr std::array<std::string_view, 11> kModels = {
      "place_brickyard", "place_site",    "place_farm",   "place_fuel",     "place_carlot",  "place_harbour",
      "place_warehouse", "house_cottage", "house_semis",  "house_bungalow", "building_works"};

  // An upright box square to the place's axes (a `Collider_<Name>` node): centre and half size.
  struct Box {
    std::string name;
    Vec3 center{0.0f};
    Vec3 half{0.5f};
  };

  // The collision boxes of content/models/<model>.glb under `root`. Throws ContentError naming the
  // file when it cannot be read or a box is not upright with a positive size.
  static const std::vector<Box>& Colliders(const std::filesystem::path& root, std::string_view model);
  // The same from a file's bytes (`file` names them in errors).
  static std::vector<Box> ParseColliders(std::string_view bytes, const std::string& file);
};

}  // namespace rr
