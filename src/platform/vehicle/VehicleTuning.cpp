#include "platform/vehicle/VehicleTuning.h"

namespace rr {

std::vector<WheelSpec> VehicleTuning::DefaultWheels() {
  // A steered front axle and a driven rear tandem; pairs are (left, right), left being +X.
  return {
      {{1.0f, 1.0f, 2.3f}, true, false, false},   {{-1.0f, 1.0f, 2.3f}, true, false, false},
      {{1.0f, 1.0f, -1.5f}, false, true, true},   {{-1.0f, 1.0f, -1.5f}, false, true, true},
      {{1.0f, 1.0f, -2.8f}, false, true, true},   {{-1.0f, 1.0f, -2.8f}, false, true, true},
  };
}

}  // namespace rr
