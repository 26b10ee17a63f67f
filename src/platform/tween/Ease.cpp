/*
 * Turns linear progress into eased progress through tweeny's easing functions, and looks curves up
 * by name. Both functions keep no state; TweenRunner::Update passes the result of ApplyEase on to
 * a tween's apply and onStep callbacks.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <utility>

#include <tweeny/easing.h>

namespace rr {

float ApplyEase(Ease ease, float p) {
  using e = tweeny::easing;
  // Only the input is clamped: back and elastic curves may still return values outside [0, 1].
  p = std::clamp(p, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return e::linear.run(p, 0.0f, 1.0f);
    // Running from 0 to 1 makes the result a plain fraction: p = 0.5 gives 0.25 here.
    case Ease::InQuad: return e::quadraticIn.run(p, 0.0f, 1.0f);
    case Ease::OutQuad: return e::quadraticOut.run(p, 0.0f, 1.0f);
    case Ease::InOutQuad: return e::quadraticInOut.run(p, 0.0f, 1.0f);
    case Ease::InCubic: return e::cubicIn.run(p, 0.0f, 1.0f);
    case Ease::OutCubic: return e::cubicOut.run(p, 0.0f, 1.0f);
    case Ease::InOutCubic: return e::cubicInOut.run(p, 0.0f, 1.0f);
    case Ease::InSine: return e::sinusoidalIn.run(p, 0.0f, 1.0f);
    case Ease::OutSine: return e::sinusoidalOut.run(p, 0.0f, 1.0f);
    case Ease::InOutSine: return e::sinusoidalInOut.run(p, 0.0f, 1.0f);
    case Ease::InBack: return e::backIn.run(p, 0.0f, 1.0f);
    case Ease::OutBack: return e::backOut.run(p, 0.0f, 1.0f);
    case Ease::InOutBack: return e::backInOut.run(p, 0.0f, 1.0f);
    case Ease::OutBounce: return e::bounceOut.run(p, 0.0f, 1.0f);
    case Ease::OutElastic: return e::elasticOut.run(p, 0.0f, 1.0f);
    case Ease::InExpo: return e::exponentialIn.run(p, 0.0f, 1.0f);
    case Ease::OutExpo: return e::exponentialOut.run(p, 0.0f, 1.0f);
  }
  // Reached only by a value that is none of the enumerators; it then moves linearly.
  return p;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  // A new curve needs an entry here and a larger size; an unfilled slot would pair the empty name
  // with Linear.
  static constexpr std::array<std::pair<std::string_view, Ease>, 17> names{{
      {"linear", Ease::Linear}, {"inQuad", Ease::InQuad}, {"outQuad", Ease::OutQuad}, {"inOutQuad", Ease::InOutQuad},
      {"inCubic", Ease::InCubic}, {"outCubic", Ease::OutCubic}, {"inOutCubic", Ease::InOutCubic},
      {"inSine", Ease::InSine}, {"outSine", Ease::OutSine}, {"inOutSine", Ease::InOutSine},
      {"inBack", Ease::InBack}, {"outBack", Ease::OutBack}, {"inOutBack", Ease::InOutBack},
      {"outBounce", Ease::OutBounce}, {"outElastic", Ease::OutElastic}, {"inExpo", Ease::InExpo},
      {"outExpo", Ease::OutExpo},
  }};
  // The match is exact and case-sensitive: "outQuad" is found, "OutQuad" is not.
  for (auto& [n, e] : names)
    if (n == name) return e;
  return std::nullopt;
}

}  // namespace rr
