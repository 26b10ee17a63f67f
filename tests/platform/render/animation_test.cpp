// Animator parameters and clip playback, clip sampling, and timelines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Timeline.h"

namespace rr {
namespace {

// A one-second move from x 0 to x 10, no easing.
AnimationClip Move(std::string name, AnimationClip::StartOn on, std::string parameter) {
  // Sets the name, the start rule and its parameter from the arguments, and leaves looping, events
  // and speed as the type has them.
  AnimationClip c;
  c.name = std::move(name);
  c.startOn = on;
  c.parameter = std::move(parameter);
  c.smooth = false;
  // Unsmoothed keys make x ten times the clip time in seconds, so the tests below read the
  // playback position straight from x: 0.6 s gives 6.
  c.keys = {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}};
  return c;
}

TEST(AnimationClip, SamplesClampedAndEased) {
  AnimationClip c = Move("m", AnimationClip::StartOn::Always, "");
  // This key adds a turn of 90 and a value of 1. The first two keys leave both at their defaults,
  // so halfway between 1 s and 3 s the sample gives 45 and 0.5.
  c.keys.push_back({3.0f, {10, 4, 0}, {0, 90, 0}, Vec3(2.0f), 1.0f});
  struct Row {
    float t;
    bool smooth;
    Vec3 position;
  };
  // Times before the first key and after the last hold that key's pose. The eased row follows 3t²
  // - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, hence x 1.5625 instead of 2.5.
  for (const Row& r : {Row{-1, false, {0, 0, 0}}, Row{0.25f, false, {2.5f, 0, 0}}, Row{0.25f, true, {1.5625f, 0, 0}},
                       Row{2.0f, false, {10, 2, 0}}, Row{9, false, {10, 4, 0}}}) {
    c.smooth = r.smooth;
    const AnimationKey k = c.Sample(r.t);
    EXPECT_NEAR(glm::distance(k.position, r.position), 0.0f, 1e-5f) << "t " << r.t << " smooth " << r.smooth;
  }
  c.smooth = false;
  EXPECT_FLOAT_EQ(c.Sample(2.0f).euler.y, 45.0f);
  EXPECT_FLOAT_EQ(c.Sample(2.0f).value, 0.5f);
  EXPECT_FLOAT_EQ(c.Duration(), 3.0f);
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : object(world.CreateObject("Cam")), animator(object.AddComponent<Animator>()) {}
  float X() const { return object.transform.LocalPosition().x; }
  // Must stay declared before the two references, because members initialise in declaration order
  // and both are made from it.
  World world;
  SceneObject& object;
  Animator& animator;
};

TEST_F(AnimatorTest, ABoolTurningTrueStartsItsClipOnce) {
  animator.AddClip(Move("Anim2", AnimationClip::StartOn::Bool, "Anim2"));
  EXPECT_FALSE(animator.GetBool("Anim2"));
  world.AdvanceFrames(3, 0.1f);
  EXPECT_FALSE(animator.IsPlaying());
  EXPECT_FLOAT_EQ(X(), 0.0f);

  animator.SetBool("Anim2", true);
  world.AdvanceFrames(5, 0.1f);  // the clip counts from the first frame after the switch
  EXPECT_EQ(animator.CurrentClip(), "Anim2");
  EXPECT_NEAR(X(), 5.0f, 1e-4f);
  // The next frame tells the two outcomes apart: playback carried on gives x 6, while a restart
  // would give x 1.
  animator.SetBool("Anim2", true);  // already true: no restart
  world.AdvanceFrames(1, 0.1f);
  EXPECT_NEAR(X(), 6.0f, 1e-4f);
  world.AdvanceFrames(10, 0.1f);
  EXPECT_NEAR(X(), 10.0f, 1e-4f);  // holds the last pose
  EXPECT_FALSE(animator.IsPlaying());
  EXPECT_TRUE(animator.GetBool("Anim2"));
}

TEST_F(AnimatorTest, ATriggerWaitsUntilItsClipOrTheGameConsumesIt) {
  // The clip listens for "Suspension", not for its own name, so clip and parameter names are
  // separate here.
  animator.AddClip(Move("Bounce", AnimationClip::StartOn::Trigger, "Suspension"));
  animator.SetTrigger("Suspension");
  animator.SetTrigger("start");  // no clip takes this one
  EXPECT_TRUE(animator.IsTriggerSet("Suspension"));
  world.AdvanceFrames(1);
  EXPECT_FALSE(animator.IsTriggerSet("Suspension"));
  EXPECT_EQ(animator.CurrentClip(), "Bounce");
  EXPECT_TRUE(animator.IsTriggerSet("start"));
  // Consuming reports whether the trigger was set and clears it, which is why the second call
  // returns false.
  EXPECT_TRUE(animator.ConsumeTrigger("start"));
  EXPECT_FALSE(animator.ConsumeTrigger("start"));
  animator.SetTrigger("start");
  animator.ResetTrigger("start");
  EXPECT_FALSE(animator.IsTriggerSet("start"));
  // The count is of SetTrigger calls. Neither consuming nor resetting lowers it, so "start" stands
  // at two although it is no longer set.
  EXPECT_EQ(animator.TriggerCount("start"), 2);
  EXPECT_EQ(animator.TriggerCount("Suspension"), 1);
}

TEST_F(AnimatorTest, ScaledClipsStopAtTimeScaleZeroAndUnscaledOnesPlayOn) {
  AnimationClip loop = Move("Idle", AnimationClip::StartOn::Always, "");
  int passes = 0;
  loop.loop = true;
  // The callback holds a reference to a local counter, so frames may advance only while this test
  // body is running.
  loop.events.push_back({0.5f, "half", [&] { ++passes; }});
  animator.AddClip(loop);
  animator.Play("Idle");
  world.time.timeScale = 0.0f;
  world.AdvanceFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_EQ(passes, 0);

  // Switched while the clip is already playing but still at its start. The 2.6 s then wrap twice
  // round the one-second clip and leave 0.6 s, hence x 6.
  animator.unscaledTime = true;
  world.AdvanceFrames(26, 0.1f);  // 2.6 s of real time: the event at 0.5 s passed three times
  EXPECT_EQ(passes, 3);
  EXPECT_NEAR(X(), 6.0f, 1e-3f);
}

class TimelineTest : public ::testing::Test {
 protected:
  TimelineTest() : holder(world.CreateObject("CutScene")) {
    // Hidden before the timeline is added, so playback waits for a test to show the holder. By
    // then the events and the finish callback are in place; otherwise the event at 0 could be
    // missed.
    holder.SetActive(false);
    timeline = &holder.AddComponent<Timeline>();
    timeline->duration = 2.0f;
    // Each callback copies its own t, since the loop variable is gone when it runs. The last event
    // sits exactly on the duration and must still fire, ahead of the finish mark.
    for (float t : {0.0f, 0.5f, 2.0f}) timeline->AddEvent(t, std::to_string(t), [this, t] { fired.push_back(t); });
    timeline->onFinished.push_back([this] { fired.push_back(-1.0f); });
  }
  World world;
  SceneObject& holder;
  Timeline* timeline = nullptr;
  std::vector<float> fired;  // event times, -1 for the end
};

TEST_F(TimelineTest, ShowingPlaysItAndEventsFireOnceInOrder) {
  world.AdvanceFrames(5, 0.1f);
  EXPECT_TRUE(fired.empty());  // hidden: not playing
  holder.SetActive(true);
  EXPECT_EQ(fired, std::vector<float>{0.0f});  // the event at 0 fires as it starts
  world.AdvanceFrames(5, 0.1f);
  EXPECT_EQ(fired, (std::vector<float>{0.0f, 0.5f}));
  world.AdvanceFrames(30, 0.1f);
  EXPECT_EQ(fired, (std::vector<float>{0.0f, 0.5f, 2.0f, -1.0f}));
  EXPECT_FALSE(timeline->IsPlaying());
  EXPECT_FLOAT_EQ(timeline->CurrentTime(), 2.0f);

  // Hidden halfway and shown again: it starts over.
  fired.clear();
  world.AdvanceFrames(1);
  holder.SetActive(false);
  holder.SetActive(true);
  // These 0.8 s pass the event at 0.5 s but not the one at 2 s. Hiding then stops the clock, so
  // the 3 s that follow add neither that event nor the finish mark.
  world.AdvanceFrames(8, 0.1f);
  holder.SetActive(false);
  world.AdvanceFrames(30, 0.1f);
  EXPECT_EQ(fired, (std::vector<float>{0.0f, 0.5f}));
}

TEST_F(TimelineTest, PlaysInRealTimeWhenAskedAndTracksFollowItsClock) {
  SceneObject& truck = world.CreateObject("Truck");
  SceneObject& dust = world.CreateObject("Dust");
  Timeline::TransformTrack move;
  move.target = truck;
  // The clip's time is the timeline's time less this start: 1.5 s on the timeline is 0.5 s into
  // the clip, hence x 5.
  move.start = 1.0f;
  move.clip = Move("drive", AnimationClip::StartOn::Always, "");
  timeline->transformTracks.push_back(move);
  timeline->activationTracks.push_back({Ref<SceneObject>(dust), 0.5f, 1.5f});
  timeline->unscaledTime = true;
  world.time.timeScale = 0.0f;

  holder.SetActive(true);
  // No frame has run yet, so the activation track is already applied when the timeline starts,
  // hiding the dust until 0.5 s.
  EXPECT_FALSE(dust.ActiveSelf());
  world.AdvanceFrames(7, 0.1f);  // 0.7 s
  EXPECT_TRUE(dust.ActiveSelf());
  EXPECT_FLOAT_EQ(truck.transform.LocalPosition().x, 0.0f);
  world.AdvanceFrames(8, 0.1f);  // 1.5 s
  EXPECT_FALSE(dust.ActiveSelf());
  EXPECT_NEAR(truck.transform.LocalPosition().x, 5.0f, 1e-3f);
  world.AdvanceFrames(10, 0.1f);
  EXPECT_NEAR(truck.transform.LocalPosition().x, 10.0f, 1e-3f);
  EXPECT_EQ(fired.back(), -1.0f);
}

TEST_F(TimelineTest, AnEventThatStopsTheTimelineEndsItThere) {
  // Shares its time with a fixture event that was added earlier. That one has to run first, or 0.5
  // would be missing from the log.
  timeline->AddEvent(0.5f, "stop", [this] { timeline->Stop(); });
  holder.SetActive(true);
  // One long tick passes every event: the stop at 0.5 s cuts off the rest.
  timeline->Tick(5.0f);
  // No -1 at the end: stopping from within an event does not run the finish callbacks.
  EXPECT_EQ(fired, (std::vector<float>{0.0f, 0.5f}));
  EXPECT_FALSE(timeline->IsPlaying());
}

}  // namespace
}  // namespace rr
