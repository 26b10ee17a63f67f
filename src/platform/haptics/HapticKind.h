// The kinds of haptic pulse the game asks for.
#pragma once

#include <string_view>

namespace rr {

enum class HapticKind { LightImpact, MediumImpact, HeavyImpact, SoftImpact, RigidImpact, Success, Failure };

// "LightImpact", "MediumImpact", ... as written above.
std::string_view HapticKindName(HapticKind kind);

}  // namespace rr
