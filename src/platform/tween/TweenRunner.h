// Runs the tweens of a world in the tweens slot of each frame. A tween belongs to a target
// object and dies with it, silently.
//
//   TweenScale(truck, 1.3f, 0.5f);                       // scaled time, default easing
//   TweenFloat(bar, 0, 1, 2, [&](float v) { fill = v; }).RealTime().OnComplete(Done);
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace rr {

class SceneObject;
class World;

struct TweenState {
  Ref<SceneObject> target;
  float duration = 0.0f;
  float delay = 0.0f;
  float elapsed = 0.0f;
  bool realTime = false;
  bool finished = false;
  Ease ease = Ease::OutQuad;
  // Applies the eased progress to the target.
  std::function<void(float)> apply;
  std::function<void(float)> onStep;
  std::function<void()> onComplete;
};

class TweenRunner {
 public:
  // Creates the runner of this world (once) and hooks it into the frame.
  static TweenRunner& Install(World& world);
  static TweenRunner* Of(World& world);

  TweenHandle Start(SceneObject& target, float duration, std::function<void(float)> apply);
  void Update();
  size_t Count() const { return tweens.size(); }

 private:
  explicit TweenRunner(World& w) : world(w) {}
  World& world;
  std::vector<std::shared_ptr<TweenState>> tweens;
};

// The easing when none is given.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// World position of `target` to `to`.
TweenHandle TweenPosition(SceneObject& target, const Vec3& to, float seconds, Ease ease = kDefaultEase);
TweenHandle TweenLocalPosition(SceneObject& target, const Vec3& to, float seconds, Ease ease = kDefaultEase);
// World height (Y) of `target` to `toY`.
TweenHandle TweenHeight(SceneObject& target, float toY, float seconds, Ease ease = kDefaultEase);
// Uniform local scale of `target` to `to`, from its current X scale.
TweenHandle TweenScale(SceneObject& target, float to, float seconds, Ease ease = kDefaultEase);
// A float from `from` to `to` through a setter; `owner` bounds its life.
TweenHandle TweenFloat(SceneObject& owner, float from, float to, float seconds, std::function<void(float)> setter,
                       Ease ease = kDefaultEase);
// Counts an integer up or down (a coin balance on a text); the setter sees each new whole value once.
TweenHandle TweenCount(SceneObject& owner, int from, int to, float seconds, std::function<void(int)> setter,
                       Ease ease = Ease::Linear);

}  // namespace rr
