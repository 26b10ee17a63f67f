// Names of the haptic kinds, for log lines and the drive protocol.
#include "platform/haptics/HapticKind.h"

namespace rr {

std::string_view HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::LightImpact: return "LightImpact";
    case HapticKind::MediumImpact: return "MediumImpact";
    case HapticKind::HeavyImpact: return "HeavyImpact";
    case HapticKind::SoftImpact: return "SoftImpact";
    case HapticKind::RigidImpact: return "RigidImpact";
    case HapticKind::Success: return "Success";
    case HapticKind::Failure: return "Failure";
  }
  return "Unknown";
}

}  // namespace rr
