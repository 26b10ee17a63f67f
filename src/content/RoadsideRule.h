// The detail along a level's roads, drawn from a seeded rule instead of the level file: reflector
// posts, lamp posts, fence runs, bushes, rocks, tufts and trees at a spacing with some randomness,
// both sides of every road. Nothing stands on a road, in a zone, on the racing line (the straights
// from the spawn through the route points, as wide as the rig and its clearance) or in a place.
// The same level always gets the same detail: the seed is the level's name.
//
// Trees are the only items the truck meets (at the trunk, as docs/ART.md says) and their number
// does not depend on the quality level, so a headless run and every quality level build the same
// colliders. The small items scale with the quality level's roadside density and have no colliders.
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
  // A tree trunk's collider: half size across and half height (tree_* models' Collider_Trunk).
  static constexpr float kTrunkHalf = 0.28f;
  static constexpr float kTrunkHalfHeight = 1.6f;

  // Every item for the level laid out as `layout` (its places' colliders among its solids), with
  // small items at `density` (0: none, 1: the full rule) and rigs `rigWidth` wide.
  static std::vector<Item> Items(const LevelLayout& layout, float density, float rigWidth = 3.3f);
  // Only the trees (the same as Items gives at any density).
  static std::vector<Item> Trees(const LevelLayout& layout, float rigWidth = 3.3f);
};

}  // namespace rr
