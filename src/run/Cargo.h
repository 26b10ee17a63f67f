// The trailer kinds a level can ask for and the cargo items each kind carries. Their numeric
// values index the arrays of the level's route handler and of the truck, so the order is fixed.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rr {

enum class Loaders : int { ConcreteTanker = 0, OilTanker = 1, VehicleTanker = 2 };
enum class CONCRETE_OBJECTS : int { Bricks = 0, Pipe = 1, Roof = 2, Sand = 3 };
enum class OIL_OBJECTS : int { Oil = 0 };
enum class VEHICLE_OBJECTS : int { Cars = 0, PolicePradoCar = 1, VigoCar = 2 };

inline constexpr int kLoaderCount = 3;
inline constexpr int kConcreteObjectCount = 4;
inline constexpr int kOilObjectCount = 1;
inline constexpr int kVehicleObjectCount = 3;

// The cargo items a truck can show, all hidden until loaded. Plain data: the truck template
// fills it and the route handler shows the level's item.
struct Loading_Objects {
  std::vector<Ref<SceneObject>> concreteLoadingObjects;  // indexed by CONCRETE_OBJECTS
  std::vector<Ref<SceneObject>> oilLoadingObjects;       // indexed by OIL_OBJECTS
  std::vector<Ref<SceneObject>> vehicleLoadingObjects;   // indexed by VEHICLE_OBJECTS
};

}  // namespace rr
