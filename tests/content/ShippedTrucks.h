// The trucks the game ships, read apart from the loaders straight from the vehicle catalogue
// (content/catalogue/vehicles.json), in its order: the rows of the truck tests, so that a truck
// added to the catalogue is built, driven and measured with no edit of a test.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SourceDir.h"

namespace rr {

struct ShippedTruck {
  std::string name;          // the catalogue's vehicleName
  std::string file;          // its truck file, content/trucks/...
  std::string cutSceneFile;  // the file of its cut-scene look-alike
};

// Every entry of the catalogue; none when the catalogue cannot be read (each user asserts some).
inline std::vector<ShippedTruck> ShippedTrucks() {
  std::ifstream in(std::string(RIGRUN_SOURCE_DIR) + "/content/catalogue/vehicles.json");
  const nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
  std::vector<ShippedTruck> trucks;
  if (catalogue.is_discarded() || !catalogue.contains("vehicles")) return trucks;
  for (const nlohmann::json& v : catalogue["vehicles"])
    trucks.push_back({v.value("vehicleName", ""), v.value("vehicleFile", ""), v.value("cutSceneTruckFile", "")});
  return trucks;
}

inline std::vector<std::string> ShippedTruckFiles() {
  std::vector<std::string> files;
  for (const ShippedTruck& t : ShippedTrucks()) files.push_back(t.file);
  return files;
}

// A test name for a truck's row: its file's stem ("truck_1").
inline std::string TruckRowName(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  std::string stem = file.substr(slash == std::string::npos ? 0 : slash + 1);
  if (const size_t dot = stem.rfind('.'); dot != std::string::npos) stem.erase(dot);
  for (char& c : stem)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return stem.empty() ? "unnamed" : stem;
}

}  // namespace rr
