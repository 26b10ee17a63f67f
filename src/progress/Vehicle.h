// One truck of the garage: its template, the texts shown for it, its price and its engine numbers.
#pragma once

#include <string>

#include "platform/core/ObjectTemplate.h"

namespace rr {

struct Vehicle {
  // The drivable truck, instantiated at level start.
  ObjectTemplate vehicleTemplate;
  std::string vehicleCategoryName;
  // Also part of the watched-videos key, so it must be unique in the list.
  std::string vehicleName;
  // Coins.
  int vehiclePrice = 0;
  // When set, the truck's top speed and torque come from engineSpeed and engineTorque at level
  // start; when clear the truck keeps its own.
  bool canEngineBehaviourChange = true;
  // The garage draws each bar as this value over the same value of the last truck in the list.
  float engineSpeed = 0.0f;
  float engineTorque = 0.0f;
  float steeringAngle = 0.0f;
  float brake = 0.0f;
  // Rewarded videos that unlock the truck.
  int totalRewardVideoAds = 0;
};

}  // namespace rr
