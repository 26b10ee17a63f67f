// Checks the models the truck files name against those files, which stay the game's truth for
// the physics: each model and its low-detail file load within their budget, their Wheel_<i> nodes
// stand where the file's wheels rest, and their Collider copies the file's collider and the drawn
// body stands round it. One ContentError per finding, naming the model file (--validate-content).
#pragma once

#include <filesystem>
#include <vector>

#include "content/ContentError.h"
#include "content/TruckTemplateLoader.h"

namespace rr {

class ModelChecker {
 public:
  // How far a wheel node or the collider may lie from the file's, in metres.
  static constexpr float kWheelTolerance = 0.05f;
  static constexpr float kColliderTolerance = 0.05f;
  // How far the drawn body may stand out of the collider to a side, the front or the back (mirrors,
  // steps, a carrier's ramps); upwards a cab stands over the chassis box as high as it is. The box
  // itself lies within the drawn body (kColliderTolerance).
  static constexpr float kBodyOutside = 1.0f;

  // Every truck of the vehicle catalogue, its trailers and their cargo models.
  static std::vector<ContentError> CheckAll(const std::filesystem::path& root);
  static std::vector<ContentError> CheckTruck(const std::filesystem::path& root,
                                              const TruckTemplateLoader::TruckDescription& truck);
};

}  // namespace rr
