// What a level file places on the ground, seen from above: the plain facts the level picture and
// the level checks read (LevelTemplateLoader::ReadLayout fills it from the same checked reading the
// level's template is built from). Positions are on the ground plane: x, and z as the second value.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace rr {

struct LevelLayout {
  // A rectangle on the ground: centre, yaw in degrees (as the level file gives it), width along
  // its own x and length along its own forward.
  struct Footprint {
    Vec2 center{0.0f};
    float yaw = 0.0f;
    Vec2 size{1.0f};
  };
  struct Road {
    Vec2 from{0.0f}, to{0.0f};
    float width = 10.0f;
  };
  struct Zone {
    std::string field;  // "zones[2]" or "loaders[0]": where the file says it
    std::string id;     // "loader" for the level's own loader
    std::string tag;
    ZoneMark mark = ZoneMark::None;
    bool park = false;
    bool ownLoader = false;  // a loader of the level's trailer kind (others are hidden in play)
    Footprint area;
  };
  struct Solid {
    std::string field;  // "props[4]", "hurdles[1]"
    std::string kind;   // the prop's kind, "hurdle" for a hurdle
    Footprint area;     // what the truck meets
    float height = 1.0f;
  };

  std::string name;
  std::string description;
  Vec2 groundSize{400.0f};
  // Metres of the ground's rim the wall at the level's edge stands on: the rig drives inside it.
  float edgeInset = 0.0f;
  Vec2 spawn{0.0f};
  float spawnYaw = 0.0f;
  std::vector<Road> roads;
  std::vector<Zone> zones;  // loaders first, then the zones, each in file order
  // The route in order: indexes into zones.
  std::vector<int> route;
  std::vector<Solid> hurdles;
  std::vector<Vec3> coins;
  // Props that stop the truck (their solid part); props the truck passes through are left out.
  std::vector<Solid> solids;
  // Every prop's drawn footprint, solid or not, for the picture.
  std::vector<Solid> props;
  // Every place's collision boxes (also among the solids), kind "farm Barn".
  std::vector<Solid> places;
};

// True when the two rectangles share ground (touching edges count as apart).
bool FootprintsOverlap(const LevelLayout::Footprint& a, const LevelLayout::Footprint& b);
// True when the point lies inside the rectangle.
bool FootprintHolds(const LevelLayout::Footprint& a, Vec2 point);
// The corners of a rectangle, counter-clockwise seen from above.
std::vector<Vec2> FootprintCorners(const LevelLayout::Footprint& a);

}  // namespace rr
