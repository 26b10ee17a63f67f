// The checks a well-formed level can still fail: what makes it bad to play rather than unreadable.
// Each finding names the level file and the field, one line each (ContentError::Line):
//   - a route point no road comes near,
//   - a zone the rig cannot enter or stand on (narrower than the widest rig, or a parking zone
//     shorter than the longest truck),
//   - a hurdle on the racing line (the straight from the spawn through the route points in order),
//   - zones that overlap,
//   - a spawn, road or zone past the inside of the wall at the level's edge (the ground is not closed),
//   - a coin inside a building, a prop, a place or a hurdle,
//   - a place's collision box on the racing line, on a road or in a zone of play (CheckPlaces),
//   - a parking bay of the route off a straight: it must lie along one straight road, facing
//     along it, with kBayEntry of that straight before it to line the rig up in (CheckBays).
// Whether the level time holds the autopilot's drive needs a drive: tools/level-times checks it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentError.h"
#include "content/LevelLayout.h"
#include "content/LevelLooks.h"

namespace rr {

class LevelChecker {
 public:
  // The footprint of the largest rig the garage offers, as the level spawns it.
  struct Rig {
    float width = 3.3f;        // the widest truck or trailer
    float truckLength = 9.0f;  // the longest truck alone (it parks over a zone)
  };

  // How far a route point's zone may stand from a road's edge and still count as reached by it.
  static constexpr float kRoadReach = 6.0f;
  // Room on each side of the rig that the racing line keeps clear of hurdles.
  static constexpr float kLineClearance = 0.5f;

  // The straight a route's parking bay needs behind it, metres, and how far its heading may be off
  // the road's, degrees.
  static constexpr float kBayEntry = 20.0f;
  static constexpr float kBayMaxTurn = 8.0f;

  // Every finding of one level.
  static std::vector<ContentError> Check(const LevelLayout& level, const std::string& file, const Rig& rig);
  // The findings about the route's parking bays alone (part of Check).
  static std::vector<ContentError> CheckBays(const LevelLayout& level, const std::string& file);
  // The findings about the places alone (part of Check).
  static std::vector<ContentError> CheckPlaces(const LevelLayout& level, const std::string& file, const Rig& rig);
  // The rig of the trucks (and their trailers) content/catalogue/vehicles.json names. Throws ContentError.
  static Rig ReadRig(const std::filesystem::path& root);
  // Every level of content/catalogue/levels.json against the catalogue's rig. Throws ContentError
  // when a file cannot be read at all (the load of the game content reports those first).
  static std::vector<ContentError> CheckAll(const std::filesystem::path& root, const LevelLooks& looks);
};

}  // namespace rr
