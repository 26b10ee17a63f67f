// A cut scene: a fixed length of time along which objects move (transform tracks), appear and
// disappear (activation tracks) and callbacks fire (events). Showing the timeline's object plays
// it from the start; hiding it stops it. It advances once a frame, in scaled or in real time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/AnimationClip.h"

namespace rr {

class Timeline : public Component {
 public:
  // Moves `target` by the clip's keys, whose times count from `start` on the timeline; before
  // `start` it holds the first key's pose.
  struct TransformTrack {
    Ref<SceneObject> target;
    float start = 0.0f;
    AnimationClip clip;
  };
  // `target` is active from `start` to `end` and inactive outside while the timeline plays; when
  // it stops, the target is left as it was at the last evaluated time.
  struct ActivationTrack {
    Ref<SceneObject> target;
    float start = 0.0f;
    float end = 0.0f;
  };

  float duration = 1.0f;
  bool playOnActivate = true;
  bool loop = false;
  // Count real time, so the timeline plays at time scale 0.
  bool unscaledTime = false;
  std::vector<AnimationEvent> events;
  std::vector<TransformTrack> transformTracks;
  std::vector<ActivationTrack> activationTracks;
  // Called each time playback reaches the end (once per pass when looping).
  std::vector<std::function<void()>> onFinished;

  void AddEvent(float time, std::string name, std::function<void()> callback);
  // From the start; an event at time 0 fires at once.
  void Play();
  void Stop();
  void Pause() { paused = true; }
  void Resume() { paused = false; }
  bool IsPlaying() const { return playing; }
  float CurrentTime() const { return time; }
  // Poses the tracks at `t` without firing events (scrubbing).
  void Evaluate(float t);
  // Advances playback by `seconds`: the per-frame tick, callable from a routine or a test.
  void Tick(float seconds);

  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 private:
  void FireEvents(float from, float to, bool includeStart);
  float time = 0.0f;
  bool playing = false;
  bool paused = false;
  int generation = 0;
};

}  // namespace rr
