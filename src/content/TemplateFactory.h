// Turns a file reference of the catalogues into a template: the level and truck loaders implement
// it, and a test implements it with empty recipes. A bad file throws ContentError.
#pragma once

#include <string>

#include "platform/core/ObjectTemplate.h"
#include "progress/Level.h"
#include "progress/Vehicle.h"

namespace rr {

class TemplateFactory {
 public:
  virtual ~TemplateFactory() = default;
  // `file` as written in the catalogue, e.g. "content/levels/easy_1.json".
  virtual ObjectTemplate LevelTemplate(const std::string& file) = 0;
  // What the menus show of a level file whose template was just made: its name, description and
  // picture, filled into `level`. Nothing by default (the level shows its number alone).
  virtual void DescribeLevel(const std::string& file, Level& level) {}
  // The drivable truck, e.g. "content/trucks/truck_1.json".
  virtual ObjectTemplate VehicleTemplate(const std::string& file) = 0;
  // The engine, steering and brake numbers of the truck file whose template was just made, as the
  // garage shows them: its topSpeed, engineTorque, maxSteerAngle and brakeForce into `vehicle`.
  // Nothing by default.
  struct DrivingNumbers {
    float topSpeed = 0.0f, engineTorque = 0.0f, maxSteerAngle = 0.0f, brakeForce = 0.0f;
  };
  virtual DrivingNumbers VehicleNumbers(const std::string& file) { return {}; }
  // The truck shown in loading cut scenes, one per vehicle position; no physics of its own.
  virtual ObjectTemplate CutSceneTruckTemplate(const std::string& file) = 0;
};

}  // namespace rr
