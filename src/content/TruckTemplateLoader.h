// Turns a truck file (content/trucks/truck_N.json) into the templates of that truck: the drivable
// truck and the look-alike used in loading cut scenes. The file and the trailer file it names are
// read and checked once, when the template is asked for; bad content throws one ContentError that
// names the file and the field, and instantiating a template never fails.
//
// A truck file:
//   { "name": "Mule",
//     "tuning": { VehicleTuning fields: mass, topSpeed, engineTorque, wheels, ... },
//                each optional and range-checked (ReadTuning); its chassisSize and chassisCenter
//                are the body's solid box
//     "body": [ part, ... ],                                        cab, chassis, tank, lamps
//     "wheel": { "color": "#222222", "hubColor": "#b0b0b0" },
//     "hitch": [x, y, z],                                           fifth wheel, truck-local
//     "parkingSensor": [x, y, z],                                   ray origin of the parking controller
//     "fuelRig": { "position": [x, y, z], "hoses": [ { "position": [x, y, z] }, ... ] },
//     "engineSound": "engine",  (optional)                          clip under content/sounds/
//     "trailers": "content/trucks/trailers.json",
//     "model": "truck_1" (optional) }                               content/models/<model>.glb
// A part: { "name", "mesh": "box" | "cylinder" | "wedge" | "sphere", "size": [x, y, z],
//           "position": [x, y, z], "rotation": [x, y, z] (optional, degrees),
//           "color": "#rrggbb[aa]", "emissive": "#rrggbb[aa]" (optional), "texture": "" (optional,
//           a texture of platform/render/TextureNames.h or content/textures/<name>.png) }
// The trailer file: { "concrete": trailer, "oil": trailer, "car": trailer } with
//   trailer = { "mass", "kingpin": [x, y, z], "wheels": [[x, y, z], ...], "wheelRadius",
//               "collider": { "center", "size" }, "parts": [ part, ... ],
//               "cargo": { item name: [ part, ... ], ... }, "model": "trailer_oil" (optional) }
// and the cargo names of each kind: concrete Bricks, Pipe, Roof, Sand; oil Oil; car Cars,
// PolicePradoCar, VigoCar. A trailer with a model draws its cargo from the cargo models
// (cargo_bricks, cargo_pipes, cargo_roof, cargo_sand; cargo_oil; cargo_cars, cargo_police,
// cargo_pickup), which sit in the trailer's frame. Headless worlds never read a model.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentResult.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleTuning.h"

namespace rr {

class AudioClip;
class JsonReader;

class TruckTemplateLoader {
 public:
  // One mesh of a truck, trailer or cargo item, placed in its parent's local space.
  struct Part {
    std::string name;
    MeshKind mesh = MeshKind::Box;
    Vec3 size{1.0f};
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};  // degrees
    Material material;
  };
  // A box collider in its object's local space.
  struct Box {
    Vec3 center{0.0f};
    Vec3 size{1.0f};
  };
  struct TrailerDescription {
    float mass = 4000.0f;
    Vec3 kingpin{0.0f};
    std::vector<Vec3> wheels;
    float wheelRadius = 0.5f;
    Box collider;
    std::vector<Part> parts;
    // Indexed by the cargo enumeration of the trailer's kind.
    std::vector<std::vector<Part>> cargo;
    // The model drawn instead of the parts where the world draws models ("trailer_oil"); "" none.
    std::string model;
  };
  // Everything a truck file says, checked.
  struct TruckDescription {
    std::string file;
    std::string name;
    VehicleTuning tuning;
    std::vector<Part> body;
    Color wheelColor = Color::Rgb(0x202020);
    Color hubColor = Color::Rgb(0xb0b0b0);
    Vec3 hitch{0.0f};
    Vec3 parkingSensor{0.0f};
    Vec3 fuelRigPosition{0.0f};
    std::vector<Vec3> hoses;
    // The engine's looping sound; none when the file names no engineSound.
    std::shared_ptr<const AudioClip> engineClip;
    // Indexed by Loaders.
    std::vector<TrailerDescription> trailers;
    // The model drawn instead of the body parts and wheels where the world draws models
    // ("truck_1", content/models/truck_1.glb); "" none. `root` is the folder it is read from.
    std::string model;
    std::filesystem::path root;
  };

  // `root` is the folder that holds content/.
  explicit TruckTemplateLoader(std::filesystem::path root) : root(std::move(root)) {}

  // The drivable truck of `file` ("content/trucks/truck_1.json"). Throws ContentError.
  ObjectTemplate VehicleTemplate(const std::string& file);
  // The cut-scene look-alike: no physics, its trailers on a DummyTruckHandler, the root hidden
  // until a cut scene shows it. Throws ContentError.
  ObjectTemplate CutSceneTruckTemplate(const std::string& file);
  // As VehicleTemplate, with the error as a line instead of an exception.
  ContentResult<ObjectTemplate> LoadVehicle(const std::string& file);

  // Reads and checks a truck file; trailer files are read relative to the loader's root.
  std::shared_ptr<const TruckDescription> Description(const std::string& file);
  // The same from text already read (`file` names it in errors).
  std::shared_ptr<const TruckDescription> ParseDescription(std::string_view text, const std::string& file);

  // The "tuning" object of a truck file: every field optional (the VehicleTuning defaults), each
  // within its range. Throws ContentError naming the field.
  static VehicleTuning ReadTuning(const JsonReader& json);

  // The models' names of each trailer kind's cargo items, in the order of its cargo enumeration.
  static const std::vector<std::string_view>& CargoModels(size_t kind);

  // Builds the trees; public so a showcase (the garage) can build a truck look without physics.
  static void BuildTruck(const TruckDescription& desc, SceneObject& root);
  static void BuildCutSceneTruck(const TruckDescription& desc, SceneObject& root);

 private:
  std::shared_ptr<const TruckDescription> Read(const JsonReader& json);
  std::vector<TrailerDescription> Trailers(const std::string& file);

  std::filesystem::path root;
  std::map<std::string, std::shared_ptr<const TruckDescription>> descriptions;
  std::map<std::string, std::vector<TrailerDescription>> trailerFiles;
};

}  // namespace rr
