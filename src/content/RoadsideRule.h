// The detail along a level's roads, drawn from a seeded rule instead of the level file: reflector
// posts, lamp posts, fence runs, bushes, rocks, tufts and trees at a spacing with some randomness,
// both sides of every road. Nothing stands on a road, in a zone, on the racing line (the straights
// from the spawn through the route points, as wide as the rig and its clearance) or in a place.
// The same level always gets the same detail: the seed is the level's name.
//
// Nothing of it has a collider, so a headless run builds none of it and every quality level drives
// alike: trees stand 9 m and more off the roads, zones and racing line, out of the truck's way (the
// level files' own trees keep their trunks). Trees are there at every density above 0; the small
// items scale with the quality level's roadside share; at 0 (the lowest level) there is nothing.
#pragma once

#include <string_view>
#include <vector>

#include "content/LevelLayout.h"
#include "platform/core/Math.h"

namespace rr {

class RoadsideRule {
 public:
  struct Item {
    std::string_view model;  // content/models/<model>.glb
    Vec2 position{0.0f};     // on the ground
    float yaw = 0.0f;        // degrees
    float scale = 1.0f;
    bool tree = false;
  };
  // Metres kept clear around the rig's lane on the racing line, and off a road's edge.
  static constexpr float kLineClearance = 3.0f;
  static constexpr float kRoadClearance = 1.2f;
  // Every item for the level laid out as `layout` (its places' colliders among its solids), with
  // small items at `density` (0: nothing at all, trees neither; 1: the full rule) and rigs `rigWidth` wide.
  static std::vector<Item> Items(const LevelLayout& layout, float density, float rigWidth = 3.3f);
};

}  // namespace rr
