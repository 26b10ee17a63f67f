// Parameter bookkeeping and clip playback of the animator.
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/core/World.h"

namespace rr {

// Only the change from false to true starts a clip, so setting true again does not restart it, and
// setting false does not stop it. The old value has to be read before the write for that test.
void Animator::SetBool(std::string_view name, bool value) {
  auto it = bools.find(name);
  const bool was = it != bools.end() && it->second;
  if (it == bools.end())
    bools.emplace(std::string(name), value);
  else
    it->second = value;
  if (value && !was) {
    if (int i = Find(AnimationClip::StartOn::Bool, name); i >= 0) Start(i);
  }
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools.find(name);
  return it != bools.end() && it->second;
}

// The set holds a pending trigger once however often it is set, while the count keeps growing: two
// calls before the next frame leave one pending start and a count of 2. Resetting or consuming the
// trigger does not lower the count.
void Animator::SetTrigger(std::string_view name) {
  triggers.emplace(name);
  auto it = triggerCounts.find(name);
  if (it == triggerCounts.end())
    triggerCounts.emplace(std::string(name), 1);
  else
    ++it->second;
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto it = triggers.find(name); it != triggers.end()) triggers.erase(it);
}

bool Animator::IsTriggerSet(std::string_view name) const { return triggers.find(name) != triggers.end(); }

bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = triggers.find(name);
  if (it == triggers.end()) return false;
  triggers.erase(it);
  return true;
}

int Animator::TriggerCount(std::string_view name) const {
  auto it = triggerCounts.find(name);
  return it == triggerCounts.end() ? 0 : it->second;
}

bool Animator::Play(std::string_view clipName) {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clipName) {
      Start(static_cast<int>(i));
      return true;
    }
  return false;
}

std::string_view Animator::CurrentClip() const {
  return current >= 0 ? std::string_view(clips[static_cast<size_t>(current)].name) : std::string_view();
}

float Animator::NormalizedTime() const {
  if (current < 0) return 0.0f;
  const float d = clips[static_cast<size_t>(current)].Duration();
  // A clip of zero length counts as complete. A finished one-shot reads 0, not 1, because OnFrame
  // has already set current to -1.
  return d > 0.0f ? std::min(1.0f, clipTime / d) : 1.0f;
}

// The first match in the order the clips were added wins. For Always the parameter is ignored.
int Animator::Find(AnimationClip::StartOn on, std::string_view parameter) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].startOn == on && (on == AnimationClip::StartOn::Always || clips[i].parameter == parameter))
      return static_cast<int>(i);
  return -1;
}

// Only records the start; the first pose and the events at time 0 wait for the next OnFrame, which
// sees justStarted.
void Animator::Start(int index) {
  current = index;
  clipTime = 0.0f;
  justStarted = true;
}

void Animator::OnActivate() {
  if (int i = Find(AnimationClip::StartOn::Always, {}); i >= 0) Start(i);
}

void Animator::OnFrame() {
  for (size_t i = 0; i < clips.size(); ++i) {
    const AnimationClip& c = clips[i];
    // Each Start replaces the one before, so when several triggers are pending the last matching
    // clip plays. A trigger shared by two clips goes to the first, which consumes it.
    if (c.startOn == AnimationClip::StartOn::Trigger && ConsumeTrigger(c.parameter)) Start(static_cast<int>(i));
  }
  if (current < 0) return;
  // Copy the index: an event callback may start another clip.
  const int playing = current;
  const AnimationClip& clip = clips[static_cast<size_t>(playing)];
  const Time& t = GetWorld().time;
  const float dt = (unscaledTime ? t.realDeltaTime : t.deltaTime) * speed;
  const float duration = clip.Duration();
  if (justStarted) {
    justStarted = false;
    clip.Apply(0.0f, GetTransform());
    clip.FireEvents(0.0f, 0.0f, true);
    // The callback started a different clip or stopped playback. Going on would overwrite the
    // clipTime that Start has just reset.
    if (current != playing) return;
  }
  const float from = clipTime;
  float to = from + dt;
  // A step past the end is split in two. With duration 2, from 1.9 and dt 0.3, events in (1.9, 2]
  // fire, `to` wraps from 2.2 to 0.2, and events from 0 up to 0.2 fire. The start is included so
  // that an event at 0 fires on the new lap as well.
  if (clip.loop && duration > 0.0f && to > duration) {
    clip.FireEvents(from, duration, false);
    if (current != playing) return;
    to = std::fmod(to, duration);
    clip.FireEvents(0.0f, to, true);
  } else {
    // Stopping at the duration lets an event on the last key fire and makes the final pose exactly
    // that key.
    to = std::min(to, duration);
    clip.FireEvents(from, to, false);
  }
  if (current != playing) return;
  clipTime = to;
  clip.Apply(clipTime, GetTransform());
  // A finished one-shot clip holds its last pose and stops playing.
  if (!clip.loop && clipTime >= duration) current = -1;
}

}  // namespace rr
