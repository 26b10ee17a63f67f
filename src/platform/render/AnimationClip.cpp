// Key sampling and event firing of animation clips.
#include "platform/render/AnimationClip.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace rr {

float AnimationClip::Duration() const { return keys.empty() ? 0.0f : keys.back().time; }

AnimationKey AnimationClip::Sample(float time) const {
  if (keys.empty()) return {};
  // These two clamps leave a time strictly between the first and last key, so upper_bound below
  // can return neither begin nor end, and both hi and hi - 1 are valid keys.
  if (time <= keys.front().time) return keys.front();
  if (time >= keys.back().time) return keys.back();
  auto hi = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& b = *hi;
  const AnimationKey& a = *(hi - 1);
  const float span = b.time - a.time;
  float f = span > 0.0f ? (time - a.time) / span : 1.0f;
  // Smoothstep: the slope is zero at both keys and the midpoint stays put. An f of 0.25 becomes
  // 0.0625 * 2.5 = 0.156.
  if (smooth) f = f * f * (3.0f - 2.0f * f);
  AnimationKey k;
  k.time = time;
  k.position = glm::mix(a.position, b.position, f);
  // Euler angles mix as numbers, so a key at 350 to one at 10 turns the long way: author angles
  // continuously (350 -> 370).
  k.euler = glm::mix(a.euler, b.euler, f);
  k.scale = glm::mix(a.scale, b.scale, f);
  k.value = a.value + (b.value - a.value) * f;
  return k;
}

void AnimationClip::Apply(float time, Transform& target) const {
  // Without this return, an empty clip would write the default pose and move the target to its
  // local origin.
  if (keys.empty()) return;
  const AnimationKey k = Sample(time);
  if (animatePosition) target.SetLocalPosition(k.position);
  if (animateRotation) target.SetLocalEulerAngles(k.euler);
  if (animateScale) target.SetLocalScale(k.scale);
  if (applyValue) applyValue(k.value);
}

// The range is open at `from`, so back-to-back calls for (0, 0.5] and (0.5, 1] fire an event at
// 0.5 once. Sorting pointers leaves `events` in its own order, and the stable sort keeps that
// order for equal times. A callback must not add or remove events of this clip while the loop
// holds these pointers.
void AnimationClip::FireEvents(float from, float to, bool includeStart) const {
  std::vector<const AnimationEvent*> order;
  for (const AnimationEvent& e : events) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->time < b->time; });
  for (const AnimationEvent* ep : order) {
    const AnimationEvent& e = *ep;
    const bool hit = (e.time > from && e.time <= to) || (includeStart && e.time == from);
    if (hit && e.callback) e.callback();
  }
}

}  // namespace rr
