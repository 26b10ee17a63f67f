// Easing curves of the tweens, by name so content and code can pick one at run time.
#pragma once

#include <optional>
#include <string_view>

namespace rr {

enum class Ease {
  Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack, OutBounce, OutElastic, InExpo, OutExpo
};

// The eased progress for a linear progress p in [0, 1] (curves like back and elastic overshoot).
float ApplyEase(Ease ease, float p);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace rr
