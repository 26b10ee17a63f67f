// Timeline playback: tracks posed every tick, events fired as playback passes them.
#include "platform/render/Timeline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace rr {

void Timeline::AddEvent(float at, std::string name, std::function<void()> callback) {
  events.push_back({at, std::move(name), std::move(callback)});
}

// Raising the generation tells a FireEvents or Tick call still on the stack, whose callback led
// here, to give up its old pass. The tracks are posed before the events fire, so callbacks see the
// scene as it is at time 0.
void Timeline::Play() {
  ++generation;
  playing = true;
  paused = false;
  time = 0.0f;
  Evaluate(0.0f);
  FireEvents(0.0f, 0.0f, true);
}

// Leaves the time, the paused flag and the tracks' poses as they are.
void Timeline::Stop() {
  ++generation;
  playing = false;
}

void Timeline::Evaluate(float t) {
  for (TransformTrack& tr : transformTracks)
    if (SceneObject* o = tr.target.Get()) tr.clip.Apply(t - tr.start, o->transform);
  for (ActivationTrack& a : activationTracks)
    if (SceneObject* o = a.target.Get()) {
      // The end is exclusive: with start 2 and end 5 the target is on at 2 and off at 5.
      const bool on = t >= a.start && t < a.end;
      if (o->ActiveSelf() != on) o->SetActive(on);
    }
}

void Timeline::FireEvents(float from, float to, bool includeStart) {
  // A callback may stop or restart the timeline (or hide its object): stop firing then.
  const int gen = generation;
  // In time order, whatever order they were added in (stable for events at the same time).
  std::vector<size_t> order(events.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return events[a].time < events[b].time; });
  for (size_t i : order) {
    const AnimationEvent& e = events[i];
    // The window excludes its start, so adjoining ticks share no event: one at 1.0 fires in 0.9 to
    // 1.0, not again in 1.0 to 1.1. A pass that begins at 0 needs includeStart to catch events at
    // exactly 0.
    const bool hit = (e.time > from && e.time <= to) || (includeStart && e.time == from);
    if (hit && e.callback) {
      e.callback();
      if (generation != gen || !playing) return;
    }
  }
}

void Timeline::Tick(float seconds) {
  if (!playing || paused || seconds <= 0.0f) return;
  const int gen = generation;
  const float from = time;
  float to = from + seconds;
  if (to < duration) {
    time = to;
    Evaluate(time);
    FireEvents(from, to, false);
    return;
  }
  time = duration;
  Evaluate(duration);
  FireEvents(from, duration, false);
  // A callback that stopped or restarted playback has already set the state, so the finish and
  // loop steps must not overwrite it.
  if (generation != gen || !playing) return;
  for (size_t i = 0; i < onFinished.size(); ++i) {
    if (onFinished[i]) onFinished[i]();
    if (generation != gen) return;
  }
  if (loop && duration > 0.0f) {
    // The overshoot carries into the next pass: with duration 10, a tick from 9.5 by 0.8 resumes
    // at 0.3 and fires the events from 0 to 0.3.
    time = std::fmod(to - duration, duration);
    Evaluate(time);
    FireEvents(0.0f, time, true);
  } else {
    playing = false;
  }
}

void Timeline::OnActivate() {
  if (playOnActivate) Play();
}

void Timeline::OnDeactivate() { Stop(); }

void Timeline::OnFrame() {
  const Time& t = GetWorld().time;
  Tick(unscaledTime ? t.realDeltaTime : t.deltaTime);
}

}  // namespace rr
