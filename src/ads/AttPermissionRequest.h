// Starts the ad networks once the ads manager is registered: StartAdNetwork at once, then one
// frame's wait. A platform that needs a tracking-permission prompt would ask it here, first.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class AttPermissionRequest : public Component {
 public:
  void OnCreate() override;

 private:
  TimedRoutine InitializeAdNetworks();
};

}  // namespace rr
