// A short keyed animation of an object's local pose (and of one free float), played by an Animator
// or a Timeline. Keys are sampled by linear interpolation, optionally eased between keys.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rr {

class Transform;

struct AnimationKey {
  float time = 0.0f;
  Vec3 position{0.0f};
  Vec3 euler{0.0f};  // degrees
  Vec3 scale{1.0f};
  float value = 0.0f;  // the free channel (an alpha, a fill, a light level...)
};

// Called once when playback passes its time (an event at 0 fires when the clip starts).
struct AnimationEvent {
  float time = 0.0f;
  std::string name;
  std::function<void()> callback;
};

struct AnimationClip {
  enum class StartOn {
    Always,   // the default clip: plays whenever the animator becomes active
    Bool,     // starts when bool `parameter` turns true
    Trigger,  // starts when trigger `parameter` is set (and consumes it)
  };

  std::string name;
  StartOn startOn = StartOn::Always;
  std::string parameter;
  bool loop = false;
  // Ease in and out between each pair of keys instead of a straight line.
  bool smooth = true;
  // Which channels write to the transform; the free channel goes to applyValue when set.
  bool animatePosition = true;
  bool animateRotation = true;
  bool animateScale = false;
  std::function<void(float)> applyValue;
  std::vector<AnimationKey> keys;  // sorted by time
  std::vector<AnimationEvent> events;

  // Time of the last key (0 for an empty clip).
  float Duration() const;
  // The pose at `time`, clamped to the first and last keys.
  AnimationKey Sample(float time) const;
  // Writes the animated channels of the pose at `time` to `target` (local pose) and applyValue.
  void Apply(float time, Transform& target) const;
  // Runs the callbacks of events with time in (from, to]; with includeStart, also those at `from`.
  void FireEvents(float from, float to, bool includeStart) const;
};

}  // namespace rr
