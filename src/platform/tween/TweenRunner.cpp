/*
 * Advances a world's tweens and writes their values to scene objects or setters. The free
 * functions capture the start value when called, wrap the interpolation in a lambda and pass it to
 * Start on the world's runner, installing that runner on first use. Update turns elapsed time into
 * eased progress, runs the callbacks and drops finished tweens. The runner's list keeps each state
 * alive between frames, while handles only hold weak pointers.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace rr {

TweenRunner& TweenRunner::Install(World& world) {
  if (auto* existing = world.GetService<TweenRunner>()) return *existing;
  // The constructor is private, so make_shared could not call it.
  std::shared_ptr<TweenRunner> runner(new TweenRunner(world));
  world.SetService(runner);
  // The hook holds a raw pointer, so the world must keep the runner as long as the hook can fire.
  world.AddFrameHook(FrameStage::Tweens, [r = runner.get()] { r->Update(); });
  return *runner;
}

TweenRunner* TweenRunner::Of(World& world) { return world.GetService<TweenRunner>(); }

TweenHandle TweenRunner::Start(SceneObject& target, float duration, std::function<void(float)> apply) {
  auto s = std::make_shared<TweenState>();
  s->target = Ref<SceneObject>(target);
  s->duration = std::max(0.0f, duration);
  s->apply = std::move(apply);
  tweens.push_back(s);
  return TweenHandle(s);
}

void TweenRunner::Update() {
  // Index loop over the tweens present at the start: callbacks may start new ones.
  const size_t count = tweens.size();
  for (size_t i = 0; i < count; ++i) {
    // A copied shared_ptr, not a reference: a callback that starts a tween may reallocate the
    // vector.
    auto s = tweens[i];
    if (s->finished) continue;
    if (!s->target) {  // the target died: the tween goes with it, no callbacks
      s->finished = true;
      continue;
    }
    float dt = s->realTime ? world.time.realDeltaTime : world.time.deltaTime;
    // Time left over from the delay goes into the movement: a delay of 0.05 s and a frame of 0.08
    // s advance elapsed by 0.03 s.
    if (s->delay > 0.0f) {
      const float used = std::min(s->delay, dt);
      s->delay -= used;
      dt -= used;
      if (s->delay > 0.0f) continue;
    }
    s->elapsed += dt;
    // A zero duration avoids the division and completes on its first step after any delay.
    const float p = s->duration <= 0.0f ? 1.0f : std::min(1.0f, s->elapsed / s->duration);
    const float eased = ApplyEase(s->ease, p);
    if (s->apply) s->apply(eased);
    if (s->onStep) s->onStep(eased);
    // apply or onStep may have called Stop, which suppresses onComplete. Setting finished first
    // makes IsRunning false inside the callback.
    if (p >= 1.0f && !s->finished) {
      s->finished = true;
      if (s->onComplete) s->onComplete();
    }
  }
  // Erasing waits until the loop is done so its indices stay valid. The remaining order is kept:
  // of two tweens on one property, the later started writes last.
  tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const auto& t) { return t->finished; }), tweens.end());
}

namespace {
TweenRunner& RunnerOf(SceneObject& o) { return TweenRunner::Install(o.GetWorld()); }

// Setting the ease after Start is in time even inside a callback, since Update leaves new tweens
// to its next pass.
TweenHandle WithEase(TweenHandle h, Ease ease) {
  h.SetEase(ease);
  return h;
}
}  // namespace

TweenHandle TweenPosition(SceneObject& target, const Vec3& to, float seconds, Ease ease) {
  Ref<SceneObject> t(target);
  const Vec3 from = target.transform.Position();
  return WithEase(RunnerOf(target).Start(target, seconds,
                                         [t, from, to](float k) {
                                           if (auto* o = t.Get()) o->transform.SetPosition(from + (to - from) * k);
                                         }),
                  ease);
}

TweenHandle TweenLocalPosition(SceneObject& target, const Vec3& to, float seconds, Ease ease) {
  Ref<SceneObject> t(target);
  const Vec3 from = target.transform.LocalPosition();
  return WithEase(RunnerOf(target).Start(target, seconds,
                                         [t, from, to](float k) {
                                           if (auto* o = t.Get()) o->transform.SetLocalPosition(from + (to - from) * k);
                                         }),
                  ease);
}

TweenHandle TweenHeight(SceneObject& target, float toY, float seconds, Ease ease) {
  Ref<SceneObject> t(target);
  const float from = target.transform.Position().y;
  return WithEase(RunnerOf(target).Start(target, seconds,
                                         [t, from, toY](float k) {
                                           if (auto* o = t.Get()) {
                                             // Read anew on each step, so x and z changes made by
                                             // other code survive.
                                             Vec3 p = o->transform.Position();
                                             p.y = from + (toY - from) * k;
                                             o->transform.SetPosition(p);
                                           }
                                         }),
                  ease);
}

TweenHandle TweenScale(SceneObject& target, float to, float seconds, Ease ease) {
  Ref<SceneObject> t(target);
  // Only x is read; y and z take the same value from the first step on.
  const float from = target.transform.LocalScale().x;
  return WithEase(RunnerOf(target).Start(target, seconds,
                                         [t, from, to](float k) {
                                           if (auto* o = t.Get()) o->transform.SetLocalScale(Vec3(from + (to - from) * k));
                                         }),
                  ease);
}

TweenHandle TweenFloat(SceneObject& owner, float from, float to, float seconds, std::function<void(float)> setter,
                       Ease ease) {
  return WithEase(RunnerOf(owner).Start(owner, seconds,
                                        [from, to, setter = std::move(setter)](float k) {
                                          if (setter) setter(from + (to - from) * k);
                                        }),
                  ease);
}

TweenHandle TweenCount(SceneObject& owner, int from, int to, float seconds, std::function<void(int)> setter,
                       Ease ease) {
  auto last = std::make_shared<long long>(static_cast<long long>(from) - 1);
  return WithEase(RunnerOf(owner).Start(owner, seconds,
                                        [from, to, last, setter = std::move(setter)](float k) {
                                          // In double, to - from cannot overflow and large whole
                                          // numbers stay exact.
                                          const double v = from + (static_cast<double>(to) - from) * k;
                                          // A k at or past 1 gives exactly to, so an overshooting
                                          // curve cannot count beyond it.
                                          const long long n = k >= 1.0f ? to : std::llround(v);
                                          // Counting from 0 to 10, k = 0.26 and then 0.34 both
                                          // round to 3, and the setter sees 3 once.
                                          if (n == *last || !setter) return;
                                          *last = n;
                                          setter(static_cast<int>(n));
                                        }),
                  ease);
}

}  // namespace rr
