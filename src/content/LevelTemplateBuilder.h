// Turns a read level (LevelFile) into the level's template: the route handler on the root with its
// points, arrows, loader stations and cargo, the tagged zones, hurdles, coins, props, ground and
// roads, and the wall at the ground's edge; and into the layout, what the same level places on the ground as the template builds it.
// Building never fails: everything was checked when the file was read.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "content/LevelFile.h"
#include "content/LevelLayout.h"
#include "platform/core/ObjectTemplate.h"

namespace rr {

class GroundSurface;
class LevelHandler;
struct Model;
class SceneObject;

class LevelTemplateBuilder {
 public:
  // The boxes the level builds its zones from.
  static constexpr float kDriveZoneHeight = 4.0f;   // tall enough to meet the truck's body
  static constexpr float kParkZoneHeight = 0.15f;   // below the truck's body, under its ray
  // How far back from a parking bay its guide marks the lane it is entered by, metres.
  static constexpr float kBayGuideLane = 16.0f;
  // The edge of the world: a wall on the rim of the ground all round, taller than a rig's body
  // (a trailer's floor is above 1.5 m), standing on the last metres of the ground.
  static constexpr float kEdgeHeight = 3.5f;
  static constexpr float kEdgeThickness = 2.0f;

  // A template that builds the level afresh on each instance; it keeps the level it was made from.
  static ObjectTemplate Template(std::shared_ptr<const LevelFile> level);
  // What the level places on the ground, for the level picture and the level checks.
  static LevelLayout Layout(const LevelFile& level);

 private:
  LevelTemplateBuilder(const LevelFile& level, SceneObject& root);

  // One section of the file at a time, in the order of the root's children (child 0 is the
  // spawner, child 1 the finish camera's pose).
  void Build();
  void BuildSky();
  void BuildMarkers();
  void BuildGround();
  // Gravel pads round the zones and ruts to the road (drawn only).
  void BuildYardGround(SceneObject& ground);
  void BuildRoads();
  void BuildCargoChoice();
  void BuildLoaders();
  void BuildZones();
  void BuildRoute();
  void BuildPickPoint();
  void BuildCutScene();
  void BuildHurdles();
  void BuildCoins();
  void BuildProps();
  // The places, their colliders always and their models where models are drawn; the roadside
  // (merged looks, no colliders) only where models are drawn.
  void BuildPlaces();
  void BuildRoadside();
  // A PoleSway on every Windsock and Flag_<i> object under `o`.
  static void AddSway(SceneObject& o, float seed);
  // The detail models are drawn at here; none when the world draws no models (headless).
  const Model* LookModel(std::string_view name) const;
  // Roadside cells, metres a side: one merged draw per model kind per cell.
  // Trees are merged per 120 m cell and drawn to the fog; small props per 40 m cell, and a cell
  // is drawn only within kSmallPropDistance of the eye (or the quality's prop distance if nearer).
  static constexpr float kRoadsideCell = 120.0f;
  static constexpr float kSmallPropCell = 40.0f;
  static constexpr float kSmallPropDistance = 120.0f;
  void BuildEdge();

  const LevelFile& L;
  SceneObject& root;
  LevelHandler& handler;
  // Made by one section, used by a later one.
  SceneObject* ownLoader = nullptr;
  std::vector<SceneObject*> zoneObjects;
  SceneObject* pick = nullptr;
  SceneObject* cargo = nullptr;
  GroundSurface* groundSurface = nullptr;  // the ground's; the roads lay their patches on it
};

}  // namespace rr
