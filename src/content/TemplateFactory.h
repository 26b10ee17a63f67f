// Turns a file reference of the catalogues into a template: the level and truck loaders implement
// it, and a test implements it with empty recipes. A bad file throws ContentError.
#pragma once

#include <string>

#include "platform/core/ObjectTemplate.h"
#include "progress/Level.h"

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
  // The truck shown in loading cut scenes, one per vehicle position; no physics of its own.
  virtual ObjectTemplate CutSceneTruckTemplate(const std::string& file) = 0;
};

}  // namespace rr
