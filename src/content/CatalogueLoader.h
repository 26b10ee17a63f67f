// Reads the level and truck catalogues (content/catalogue/levels.json and vehicles.json) into the
// lists the level and vehicle managers hold. Everything is checked before anything is handed over,
// so bad content gives one error line and leaves the managers untouched.
//
// levels.json:   { "easy": [ { "levelFile": "content/levels/easy_1.json", "levelTime": 240 }, ... ],
//                  "hard": [ ... ], "free": [ ... ] }            every list non-empty
// vehicles.json: { "vehicles": [ { "vehicleName", "vehicleCategoryName", "vehiclePrice",
//                  "totalRewardVideoAds", "canEngineBehaviourChange" (optional, true),
//                  "vehicleFile", "cutSceneTruckFile" }, ... ] }
// Truck names are unique. A truck's engineSpeed, engineTorque, steeringAngle and brake (the garage
// bars) are its truck file's topSpeed, engineTorque, maxSteerAngle and brakeForce, written there
// only: an entry that writes one again is refused. The bars are each truck's value over the last
// truck's, so the last truck holds the largest (and positive) of each.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentResult.h"
#include "content/TemplateFactory.h"
#include "progress/LevelsList.h"
#include "progress/VehicleList.h"

namespace rr {

class LevelsManager;
class VehiclesManager;

struct LevelCatalogue {
  LevelsList easyLevels;
  LevelsList hardLevels;
  LevelsList freeLevels;
  // Replaces the manager's three lists.
  void ApplyTo(LevelsManager& manager) const;
};

struct VehicleCatalogue {
  VehicleList vehicleList;
  // One per position of vehicleList.
  std::vector<ObjectTemplate> cutSceneTrucks;
  // Replaces the manager's list.
  void ApplyTo(VehiclesManager& manager) const;
};

class CatalogueLoader {
 public:
  static constexpr std::string_view LevelsFile = "content/catalogue/levels.json";
  static constexpr std::string_view VehiclesFile = "content/catalogue/vehicles.json";

  // `root` is the folder that holds content/.
  CatalogueLoader(std::filesystem::path root, TemplateFactory& factory) : root(std::move(root)), factory(factory) {}

  ContentResult<LevelCatalogue> LoadLevels() const;
  ContentResult<VehicleCatalogue> LoadVehicles() const;
  // From text already read; `file` names it in errors.
  ContentResult<LevelCatalogue> ParseLevels(std::string_view text, const std::string& file) const;
  ContentResult<VehicleCatalogue> ParseVehicles(std::string_view text, const std::string& file) const;

 private:
  std::filesystem::path root;
  TemplateFactory& factory;
};

}  // namespace rr
