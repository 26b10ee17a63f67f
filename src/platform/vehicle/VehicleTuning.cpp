#include "platform/vehicle/VehicleTuning.h"

#include <nlohmann/json.hpp>

namespace rr {

std::vector<WheelSpec> VehicleTuning::DefaultWheels() {
  // A steered front axle and a driven rear tandem; pairs are (left, right), left being +X.
  return {
      {{1.0f, 1.0f, 2.3f}, true, false, false},   {{-1.0f, 1.0f, 2.3f}, true, false, false},
      {{1.0f, 1.0f, -1.5f}, false, true, true},   {{-1.0f, 1.0f, -1.5f}, false, true, true},
      {{1.0f, 1.0f, -2.8f}, false, true, true},   {{-1.0f, 1.0f, -2.8f}, false, true, true},
  };
}

namespace {

bool ReadVec3(const nlohmann::json& v, Vec3& out) {
  if (!v.is_array() || v.size() != 3) return false;
  for (int i = 0; i < 3; ++i)
    if (!v[i].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

}  // namespace

bool VehicleTuning::ReadJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "vehicle tuning: expected an object";
    return false;
  }
  const std::pair<const char*, float VehicleTuning::*> floats[] = {
      {"mass", &VehicleTuning::mass},
      {"topSpeed", &VehicleTuning::topSpeed},
      {"reverseTopSpeed", &VehicleTuning::reverseTopSpeed},
      {"engineTorque", &VehicleTuning::engineTorque},
      {"driveRatio", &VehicleTuning::driveRatio},
      {"topSpeedFade", &VehicleTuning::topSpeedFade},
      {"brakeForce", &VehicleTuning::brakeForce},
      {"handbrakeForce", &VehicleTuning::handbrakeForce},
      {"coastForce", &VehicleTuning::coastForce},
      {"engineBraking", &VehicleTuning::engineBraking},
      {"cameraDistance", &VehicleTuning::cameraDistance},
      {"cameraHeight", &VehicleTuning::cameraHeight},
      {"cameraLookAhead", &VehicleTuning::cameraLookAhead},
      {"idleRpm", &VehicleTuning::idleRpm},
      {"maxRpm", &VehicleTuning::maxRpm},
      {"maxSteerAngle", &VehicleTuning::maxSteerAngle},
      {"highSpeedSteerAngle", &VehicleTuning::highSpeedSteerAngle},
      {"steerSpeed", &VehicleTuning::steerSpeed},
      {"wheelRadius", &VehicleTuning::wheelRadius},
      {"wheelWidth", &VehicleTuning::wheelWidth},
      {"suspensionRestLength", &VehicleTuning::suspensionRestLength},
      {"suspensionTravel", &VehicleTuning::suspensionTravel},
      {"suspensionStiffness", &VehicleTuning::suspensionStiffness},
      {"dampingCompression", &VehicleTuning::dampingCompression},
      {"dampingRelaxation", &VehicleTuning::dampingRelaxation},
      {"tyreGrip", &VehicleTuning::tyreGrip},
      {"rollInfluence", &VehicleTuning::rollInfluence},
      {"antiRollStiffness", &VehicleTuning::antiRollStiffness},
  };
  const std::pair<const char*, Vec3 VehicleTuning::*> vectors[] = {
      {"centerOfMass", &VehicleTuning::centerOfMass},
      {"chassisSize", &VehicleTuning::chassisSize},
      {"chassisCenter", &VehicleTuning::chassisCenter},
  };
  VehicleTuning read = *this;
  for (auto& [key, value] : j.items()) {
    bool known = false;
    for (auto& [name, member] : floats)
      if (key == name) {
        known = true;
        if (!value.is_number()) {
          error = "vehicle tuning: \"" + key + "\" must be a number";
          return false;
        }
        read.*member = value.get<float>();
      }
    for (auto& [name, member] : vectors)
      if (key == name) {
        known = true;
        if (!ReadVec3(value, read.*member)) {
          error = "vehicle tuning: \"" + key + "\" must be [x, y, z]";
          return false;
        }
      }
    if (key == "wheels") {
      known = true;
      if (!value.is_array() || value.empty()) {
        error = "vehicle tuning: \"wheels\" must be a non-empty list";
        return false;
      }
      read.wheels.clear();
      for (size_t i = 0; i < value.size(); ++i) {
        const auto& w = value[i];
        const std::string at = "vehicle tuning: wheels[" + std::to_string(i) + "]";
        WheelSpec spec;
        if (!w.is_object() || !w.contains("position") || !ReadVec3(w["position"], spec.position)) {
          error = at + ".position must be [x, y, z]";
          return false;
        }
        for (auto& [wkey, wvalue] : w.items()) {
          bool* flag = wkey == "steered" ? &spec.steered : wkey == "driven" ? &spec.driven
                     : wkey == "handbrake" ? &spec.handbrake : nullptr;
          if (wkey == "position") continue;
          if (!flag) {
            error = at + ": unknown field \"" + wkey + "\"";
            return false;
          }
          if (!wvalue.is_boolean()) {
            error = at + "." + wkey + " must be true or false";
            return false;
          }
          *flag = wvalue.get<bool>();
        }
        read.wheels.push_back(spec);
      }
    }
    if (!known) {
      error = "vehicle tuning: unknown field \"" + key + "\"";
      return false;
    }
  }
  *this = std::move(read);
  return true;
}

}  // namespace rr
