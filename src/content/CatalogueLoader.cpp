// Reads and checks the level and truck catalogues.
#include "content/CatalogueLoader.h"

#include <cstdio>
#include <map>

#include "content/JsonReader.h"
#include "progress/LevelsManager.h"
#include "progress/VehiclesManager.h"

namespace rr {

namespace {

// The longest list of one mode and the most trucks a catalogue may hold.
constexpr size_t kMaxLevelsPerMode = 200;
constexpr size_t kMaxVehicles = 64;

// Appends to `out` in file order, and that order numbers the levels: GameContent::FindLevel takes
// "easy:1" as the first entry of "easy". A bad entry throws, so the half-filled list never reaches
// a manager.
void ReadLevelList(const JsonReader& list, LevelType type, TemplateFactory& factory, LevelsList& out) {
  for (const JsonReader& entry : list.NonEmptyItems(kMaxLevelsPerMode)) {
    entry.AllowOnly({"levelFile", "levelTime"});
    Level level;
    level.type = type;
    level.levelTime = entry["levelTime"].PositiveFloat();
    // The factory runs inside the callback because `level` gets its file name, its description and
    // its template from the same file.
    level.levelTemplate = entry["levelFile"].Referenced([&](const std::string& file) {
      ObjectTemplate made = factory.LevelTemplate(file);
      level.levelFile = file;
      // Must follow LevelTemplate: GameContent keeps the layout from that call under the file name
      // and hands it over here. The other way round, the level would get no name, description or
      // picture.
      factory.DescribeLevel(file, level);
      return made;
    });
    out.Add(std::move(level));
  }
}

LevelCatalogue ReadLevels(const JsonReader& root, TemplateFactory& factory) {
  root.AllowOnly({"easy", "hard", "free"});
  LevelCatalogue catalogue;
  ReadLevelList(root["easy"], LevelType::EASY, factory, catalogue.easyLevels);
  ReadLevelList(root["hard"], LevelType::HARD, factory, catalogue.hardLevels);
  ReadLevelList(root["free"], LevelType::FREE, factory, catalogue.freeLevels);
  return catalogue;
}

// The four driving numbers, as the catalogue's Vehicle names them and as the truck file does.
struct DrivingNumber {
  const char* field;       // the Vehicle's, as the garage bars read it
  const char* truckField;  // the truck file's tuning field that drives
  float Vehicle::*value;
  float TemplateFactory::DrivingNumbers::*number;
};
constexpr DrivingNumber kDrivingNumbers[] = {
    {"engineSpeed", "topSpeed", &Vehicle::engineSpeed, &TemplateFactory::DrivingNumbers::topSpeed},
    {"engineTorque", "engineTorque", &Vehicle::engineTorque, &TemplateFactory::DrivingNumbers::engineTorque},
    {"steeringAngle", "maxSteerAngle", &Vehicle::steeringAngle, &TemplateFactory::DrivingNumbers::maxSteerAngle},
    {"brake", "brakeForce", &Vehicle::brake, &TemplateFactory::DrivingNumbers::brakeForce}};

std::string Number(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// A truck's speed, torque, steering and brake are written once, in its truck file, and the garage
// shows those: a catalogue entry that writes one of them again is refused, and says whether it
// disagrees with the file.
void ReadDrivingNumbers(const JsonReader& entry, const std::string& file, const TemplateFactory::DrivingNumbers& numbers,
                        Vehicle& v) {
  for (const DrivingNumber& n : kDrivingNumbers) {
    const float driven = numbers.*n.number;
    v.*n.value = driven;
    if (!entry.Has(n.field)) continue;
    const JsonReader written = entry[n.field];
    const float stated = written.NonNegativeFloat();
    const std::string where = file + "'s tuning." + n.truckField + " (" + Number(driven) + ")";
    if (stated != driven)
      written.Fail(Number(stated) + " disagrees with " + where + ", which the truck drives with; write it there only");
    written.Fail("is " + where + " written twice; write it there only");
  }
}

// The garage draws each bar as a truck's value over the last truck's, so the last one must be the
// largest and above zero: otherwise a bar overflows its frame or divides by zero.
void CheckBarReference(const std::vector<JsonReader>& entries, const VehicleList& vehicles) {
  const int last = vehicles.Count() - 1;
  const Vehicle& reference = *vehicles.At(last);
  for (const DrivingNumber& bar : kDrivingNumbers) {
    const float max = reference.*bar.value;
    const std::string truck = std::string("its truck file's tuning.") + bar.truckField;
    if (!(max > 0.0f))
      entries[last]["vehicleFile"].Fail(truck + " must be positive: the last truck is the reference of the garage bars");
    for (int i = 0; i < last; ++i)
      if (vehicles.At(i).get()->*bar.value > max)
        entries[i]["vehicleFile"].Fail(truck + " (" + Number(vehicles.At(i).get()->*bar.value) +
                                       ") exceeds the last truck's (" + Number(max) +
                                       "), which the garage bars are measured against");
  }
}

VehicleCatalogue ReadVehicles(const JsonReader& root, TemplateFactory& factory) {
  root.AllowOnly({"vehicles"});
  const auto entries = root["vehicles"].NonEmptyItems(kMaxVehicles);
  VehicleCatalogue catalogue;
  std::map<std::string, std::string> pathOfName;
  for (const JsonReader& entry : entries) {
    entry.AllowOnly({"vehicleName", "vehicleCategoryName", "vehiclePrice", "totalRewardVideoAds",
                     "canEngineBehaviourChange", "engineSpeed", "engineTorque", "steeringAngle", "brake",
                     "vehicleFile", "cutSceneTruckFile"});
    Vehicle v;
    v.vehicleName = entry["vehicleName"].NonEmptyString();
    // Watched videos are saved under the name: two trucks of one name would share their progress.
    if (auto [it, added] = pathOfName.emplace(v.vehicleName, entry.Path()); !added)
      entry["vehicleName"].Fail("\"" + v.vehicleName + "\" is already the name of " + it->second);
    v.vehicleCategoryName = entry["vehicleCategoryName"].String();
    v.vehiclePrice = entry["vehiclePrice"].NonNegativeInt();
    v.totalRewardVideoAds = entry["totalRewardVideoAds"].NonNegativeInt();
    v.canEngineBehaviourChange = entry.Get("canEngineBehaviourChange", true);
    v.vehicleTemplate =
        entry["vehicleFile"].Referenced([&](const std::string& file) { return factory.VehicleTemplate(file); });
    const std::string truckFile = entry["vehicleFile"].FileReference();
    ReadDrivingNumbers(entry, truckFile, factory.VehicleNumbers(truckFile), v);
    catalogue.cutSceneTrucks.push_back(entry["cutSceneTruckFile"].Referenced(
        [&](const std::string& file) { return factory.CutSceneTruckTemplate(file); }));
    catalogue.vehicleList.Add(std::move(v));
  }
  CheckBarReference(entries, catalogue.vehicleList);
  return catalogue;
}

}  // namespace

// Copies rather than moves, so the catalogue stays whole and can be applied again.
void LevelCatalogue::ApplyTo(LevelsManager& manager) const {
  manager.easyLevels = easyLevels;
  manager.hardLevels = hardLevels;
  manager.freeLevels = freeLevels;
}

void VehicleCatalogue::ApplyTo(VehiclesManager& manager) const { manager.vehicleList = vehicleList; }

ContentResult<LevelCatalogue> CatalogueLoader::LoadLevels() const {
  const std::string file(LevelsFile);
  return GuardedLoad(file, [&] { return ReadLevels(JsonReader::Load(root, file), factory); });
}

ContentResult<VehicleCatalogue> CatalogueLoader::LoadVehicles() const {
  const std::string file(VehiclesFile);
  return GuardedLoad(file, [&] { return ReadVehicles(JsonReader::Load(root, file), factory); });
}

// Only the catalogue text comes from the caller; the level files it names still go through the
// factory.
ContentResult<LevelCatalogue> CatalogueLoader::ParseLevels(std::string_view text, const std::string& file) const {
  return GuardedLoad(file, [&] { return ReadLevels(JsonReader::Parse(text, file), factory); });
}

ContentResult<VehicleCatalogue> CatalogueLoader::ParseVehicles(std::string_view text, const std::string& file) const {
  return GuardedLoad(file, [&] { return ReadVehicles(JsonReader::Parse(text, file), factory); });
}

}  // namespace rr
