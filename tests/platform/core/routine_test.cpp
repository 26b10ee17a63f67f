// Routines: which clock each wait counts, and how a routine ends with its object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace rr {
namespace {

// Exercises coroutines started on a component: which clock ends each wait, where in a frame a
// routine resumes and what ends it early. Waiter's routines and frame hooks write to log or
// repeats; the tests advance the world by frames or by real seconds, then read those records and
// the world's routine count. Calling a routine method runs none of its body; StartRoutine does
// that and returns the handle used to query or stop it.
class Waiter : public Component {
 public:
  std::vector<std::string> log;
  int repeats = 0;

  TimedRoutine RealThenScaled() {
    log.push_back("begin");
    co_await WaitRealSeconds(1.0);
    log.push_back("real");
    co_await WaitSeconds(1.0);
    log.push_back("scaled");
  }
  TimedRoutine Ticker() {
    log.push_back("tick");
    co_await WaitRealSeconds(1.0);
    ++repeats;
    // The new copy logs its tick at once and stops at its own wait; this one then finishes, so a
    // single routine remains.
    StartRoutine(Ticker());  // repeats as a fresh copy of itself
  }
  TimedRoutine Looper() {
    // Has no exit of its own, so it can end only through its object or its handle.
    for (;;) {
      co_await WaitRealSeconds(1.0);
      ++repeats;
    }
  }
  TimedRoutine FrameOrder() {
    co_await WaitNextFrame();
    log.push_back("next frame");
    co_await WaitEndOfFrame();
    log.push_back("end of frame");
  }
  // These two entries mark the places in a frame against which FrameOrder's entries are read.
  void OnFrame() override { log.push_back("frame"); }
  void OnLateFrame() override { log.push_back("late"); }
};

struct RoutineFixture : ::testing::Test {
  World world;
  // Members are initialised in the order declared, so world must stay above object, and object
  // above waiter.
  SceneObject& object = world.CreateObject("Waiter");
  Waiter& waiter = object.AddComponent<Waiter>();
};

TEST_F(RoutineFixture, RealTimeWaitsCompleteAtTimeScaleZeroAndScaledOnesDoNot) {
  world.time.timeScale = 0.0f;
  RoutineHandle h = waiter.StartRoutine(waiter.RealThenScaled());
  EXPECT_EQ(waiter.log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
  waiter.log.clear();
  world.AdvanceRealTime(0.9);
  // The log also fills with frame and late entries, so the tests look for single words instead of
  // comparing all of it.
  EXPECT_TRUE(std::find(waiter.log.begin(), waiter.log.end(), "real") == waiter.log.end());
  // 0.9 + 0.2 = 1.1 real seconds, past the one-second wait although scaled time is stopped.
  world.AdvanceRealTime(0.2);
  EXPECT_EQ(std::count(waiter.log.begin(), waiter.log.end(), "real"), 1);
  world.AdvanceRealTime(5.0);
  EXPECT_EQ(std::count(waiter.log.begin(), waiter.log.end(), "scaled"), 0) << "scaled time stands still";
  EXPECT_TRUE(h.IsRunning());
  world.time.timeScale = 2.0f;
  // At scale 2, 0.52 real seconds make 1.04 scaled ones, just enough for the one-second wait.
  world.AdvanceRealTime(0.52);
  EXPECT_EQ(std::count(waiter.log.begin(), waiter.log.end(), "scaled"), 1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(world.routines.Count(), 0u);
}

TEST_F(RoutineFixture, ARoutineThatRestartsItselfTicksOncePerSecond) {
  waiter.StartRoutine(waiter.Ticker());
  world.AdvanceRealTime(3.5);
  // Ticks fall at 0, 1, 2 and 3 seconds: four starts but three finished waits, with the fourth
  // copy still waiting at 3.5.
  EXPECT_EQ(waiter.repeats, 3);
  EXPECT_EQ(std::count(waiter.log.begin(), waiter.log.end(), "tick"), 4);
  EXPECT_EQ(world.routines.Count(), 1u);
}

TEST_F(RoutineFixture, NextFrameAndEndOfFrameWaitsResumeAtTheirPlaceInTheFrame) {
  waiter.StartRoutine(waiter.FrameOrder());
  world.Frame(0.016f);  // started between frames: the next frame is this one
  world.Frame(0.016f);
  // The next-frame wait resumes between OnFrame and OnLateFrame, the end-of-frame wait after both.
  // The second frame adds only the hooks because the routine is over.
  EXPECT_EQ(waiter.log, (std::vector<std::string>{"frame", "next frame", "late", "end of frame", "frame", "late"}));
}

enum class Ender { Deactivate, Destroy, Handle };

class RoutineEnds : public ::testing::TestWithParam<Ender> {};

TEST_P(RoutineEnds, ARoutineEndsWithItsObjectOrItsHandle) {
  World world;
  SceneObject& parent = world.CreateObject("Parent");
  SceneObject& o = parent.CreateChild("Waiter");
  auto& w = o.AddComponent<Waiter>();
  RoutineHandle h = w.StartRoutine(w.Looper());
  // Stops halfway through the second wait, so exactly one repeat has been counted.
  world.AdvanceRealTime(1.5);
  ASSERT_EQ(w.repeats, 1);
  switch (GetParam()) {
    case Ender::Deactivate: parent.SetActive(false); break;  // through the parent
    case Ender::Destroy: world.Destroy(o); break;
    case Ender::Handle: h.Stop(); break;
  }
  world.AdvanceRealTime(3.0);
  EXPECT_EQ(world.routines.Count(), 0u);
  // After Destroy the component is gone with its object, so w must not be read.
  if (GetParam() != Ender::Destroy) {
    EXPECT_EQ(w.repeats, 1);
    parent.SetActive(true);  // showing it again does not bring the routine back
    world.AdvanceRealTime(3.0);
    EXPECT_EQ(w.repeats, 1);
  }
  h.Stop();  // harmless once ended
}

INSTANTIATE_TEST_SUITE_P(All, RoutineEnds, ::testing::Values(Ender::Deactivate, Ender::Destroy, Ender::Handle));

TEST(Routines, AnInactiveObjectStartsNoRoutineAndAThrowingRoutineIsLoggedNotFatal) {
  World world;
  SceneObject& o = world.CreateObject("Off");
  auto& w = o.AddComponent<Waiter>();
  o.SetActive(false);
  RoutineHandle h = w.StartRoutine(w.Ticker());
  EXPECT_FALSE(h.IsRunning());
  // Ticker logs before its first wait, so an empty log shows that none of its body ran.
  EXPECT_TRUE(w.log.empty());
  EXPECT_TRUE(world.log.Contains("routine not started: \"Off\" is inactive"));

  o.SetActive(true);
  struct Thrower : Component {
    TimedRoutine Run() {
      // Waiting first makes the throw happen inside a frame and not inside the StartRoutine call.
      co_await WaitNextFrame();
      throw std::runtime_error("bad data");
    }
  };
  auto& t = o.AddComponent<Thrower>();
  t.StartRoutine(t.Run());
  world.AdvanceFrames(2);
  EXPECT_TRUE(world.log.Contains("routine on \"Off\" ended by an error: bad data"));
  EXPECT_EQ(world.routines.Count(), 0u);
}

TEST(Routines, StoppingARoutineFromInsideItselfIsSafe) {
  World world;
  struct SelfStopper : Component {
    RoutineHandle handle;
    int after = 0;
    TimedRoutine Run() {
      co_await WaitNextFrame();
      // The coroutine's state has to outlive this call, since the lines after it still use it.
      Object().SetActive(false);  // ends this very routine while it runs
      ++after;                    // the rest of this step still runs
      co_await WaitNextFrame();
      ++after;
    }
  };
  auto& s = world.CreateObject("S").AddComponent<SelfStopper>();
  s.handle = s.StartRoutine(s.Run());
  world.AdvanceFrames(4);
  // The step ran on to the second wait and was never resumed from there, so the second increment
  // is not reached.
  EXPECT_EQ(s.after, 1);
  EXPECT_FALSE(s.handle.IsRunning());
}

}  // namespace
}  // namespace rr
