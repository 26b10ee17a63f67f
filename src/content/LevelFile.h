// A level file (content/levels/*.json) as LevelFileReader reads and checks it: what the level
// builder turns into the template and the layout. Every value here has passed the file's checks.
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
//     "props": [ { "kind": "building", "position": [...], "size": [x, y, z] } ],
//     "places": [ { "kind": "brickyard", "position": [x, y, z], "yaw": 90 } ] }
// A place (PlaceModels: a yard, a farm, a house) stands with its origin at the middle of its front
// edge, its entrance facing its own +Z; its colliders are its model's collision boxes.
// What a prop, a route arrow or a coin looks like unless the file says: LevelLooks.
// Textures: the renderer's own (platform/render/TextureNames.h) or an image content/textures/<name>.png.
// Zone tags (run/GameTags.h): Finish, Fail, Load, Fuel, FuelTank ("loaders" make the LoaderTrigger zones). A zone is
// reached by driving into it ("reach": "drive", a tall trigger) or by parking on it ("park", a
// flat box the parking controller's ray sees).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/LevelLooks.h"
#include "content/PlaceModels.h"
#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"
#include "run/Cargo.h"

namespace rr {

struct LevelFile {
  struct Pose {
    Vec3 position{0.0f};
    float yaw = 0.0f;
  };

  struct Zone {
    std::string id;
    std::string tag;
    Pose pose;
    Vec2 size{6.0f, 12.0f};
    bool park = false;
    ZoneMark mark = ZoneMark::None;
    // A fail zone's own words to the player.
    std::string message;
    // What a fail zone is on the ground ("ground" in the file): a drop, water or a bog.
    enum class Ground { Drop, Water, Bog };
    Ground ground = Ground::Drop;
  };

  struct Loader {
    Loaders kind = Loaders::ConcreteTanker;
    Zone zone;
  };

  struct RoutePoint {
    // An index into zones, or -1 for the level's own loader.
    int zone = -1;
    std::string instruction;
  };

  struct Box {
    Pose pose;
    Vec3 size{1.0f};
    Color color;
  };

  struct Road {
    Vec2 from{0.0f}, to{0.0f};
    float width = 10.0f;
    std::string texture;
  };

  struct Prop {
    PropKind kind = PropKind::Building;
    Pose pose;
    Vec3 size{1.0f};
    Color color;
    std::string texture;
    bool solid = true;
    Vec3 spin{0.0f};
    float spinSpeed = 0.0f;
    Vec2 scroll{0.0f};
    float scrollSpeed = 0.5f;
    float lifetime = 0.0f;  // 0: stays
    float activateTime = 0.3f;
  };

  struct Place {
    size_t kind = 0;  // into PlaceModels::kKinds
    Pose pose;
    // The model's collision boxes in the place's frame (none when the level was read without a
    // content folder to find the model in).
    std::vector<PlaceModels::Box> colliders;
  };

  std::string name;
  std::string description;
  // The folder holding content/ the level was read from (empty: read from text alone); its places'
  // and roadside's models are found there.
  std::string contentRoot;
  Pose pose;
  Pose spawn;
  Vec3 cameraPosition{0.0f};
  Quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec2 groundSize{400.0f};
  std::string groundTexture;
  // How the ground and the roads hold a rig back, by texture (the looks' table the file was read with).
  decltype(LevelLooks::surfaces) surfaces = LevelLooks::Defaults().surfaces;
  LevelLooks::Surface SurfaceOf(std::string_view texture) const {
    auto it = surfaces.find(texture);
    return it == surfaces.end() ? LevelLooks::Surface{} : it->second;
  }
  Color groundColor;
  std::vector<Road> roads;
  Loaders loader = Loaders::ConcreteTanker;
  CONCRETE_OBJECTS concrete = CONCRETE_OBJECTS::Bricks;
  OIL_OBJECTS oil = OIL_OBJECTS::Oil;
  VEHICLE_OBJECTS vehicle = VEHICLE_OBJECTS::Cars;
  bool cutScene = false;
  bool farm = false;
  float cutSceneSeconds = 5.0f;
  bool arrows = true;
  std::vector<Loader> loaders;
  std::vector<Zone> zones;
  std::vector<RoutePoint> route;
  Pose pickPoint;
  Box cargo;
  std::vector<Box> hurdles;
  // What each hurdle is ("barrier", "roadblock"), for the words of the fail it causes.
  std::vector<std::string> hurdleKinds;
  std::vector<Vec3> coins;
  std::vector<Prop> props;
  std::vector<Place> places;
  LevelLooks::Arrow arrow;
  LevelLooks::Coin coin;
  // Unset: the scene's own light.
  std::optional<LevelLooks::Sky> sky;
};

}  // namespace rr
