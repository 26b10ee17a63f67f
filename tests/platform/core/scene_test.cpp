// Scenes, survivors, static instances and finding objects.
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace rr {
namespace {

// Checks how a world swaps scenes, finds and reparents objects, steps physics in scaled time and
// versions transforms. Manager plays the survivor: the first one stores itself in the static
// Instance and outlives scene loads, while one created when Instance is already set destroys its
// own object. Instance is shared by all worlds in the process, so these tests depend on it reading
// empty once its object is gone. The other tests each build a small tree or clock in a world of
// their own.
class Manager : public Component {
 public:
  static inline Ref<Manager> Instance;
  void OnCreate() override {
    if (!Instance) {
      Instance = this;
      Object().SurviveSceneLoads();
    } else {
      GetWorld().Destroy(Object());  // a later duplicate removes itself
    }
  }
};

class Plain : public Component {};

TEST(Scenes, LoadingKeepsSurvivorsAndReplacesTheRest) {
  World world;
  world.RegisterScene("Menu", [](World& w) {
    w.CreateObject("Managers").AddComponent<Manager>();
    w.CreateObject("MenuCamera").AddComponent<Plain>();
  });
  world.RegisterScene("Play", [](World& w) { w.CreateObject("Level").AddComponent<Plain>(); });

  ASSERT_TRUE(world.LoadScene("Menu"));
  world.Frame(0.016f);
  // Kept to compare addresses later: the same pointer after each load means the manager was
  // neither replaced nor rebuilt.
  Manager* first = Manager::Instance.Get();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(world.Find("MenuCamera"), nullptr);

  ASSERT_TRUE(world.LoadScene("Play"));
  EXPECT_EQ(world.ActiveScene(), "Play");
  EXPECT_EQ(world.Find("MenuCamera"), nullptr);
  EXPECT_NE(world.Find("Level"), nullptr);
  EXPECT_EQ(Manager::Instance.Get(), first);

  // Back to the menu: its new manager is a duplicate and goes; the first one stays.
  ASSERT_TRUE(world.LoadScene("Menu"));
  // The duplicate asks for its removal while being created, but that waits for the end of a frame;
  // without this frame two managers could still be counted.
  world.Frame(0.016f);
  EXPECT_EQ(Manager::Instance.Get(), first);
  EXPECT_EQ(world.FindComponents<Manager>().size(), 1u);
  EXPECT_EQ(world.Find("Level"), nullptr);
}

TEST(Scenes, ALoadAskedForDuringAFrameHappensAtItsEnd) {
  World world;
  int built = 0;
  world.RegisterScene("A", [&](World& w) {
    ++built;
    w.CreateObject("FromA");
  });
  static bool seenDuringFrame;
  // Starts as true so that the false expected below can only come from OnFrame having run.
  seenDuringFrame = true;
  struct Loader : Component {  // goes with the old scene, so it reports through a static
    void OnFrame() override {
      // Only queues the load while a frame is running, so the search on the next line still finds
      // the old objects.
      GetWorld().LoadScene("A");
      seenDuringFrame = GetWorld().Find("FromA") != nullptr;
    }
  };
  world.CreateObject("Loader").AddComponent<Loader>();
  world.Frame(0.016f);
  EXPECT_FALSE(seenDuringFrame);
  EXPECT_EQ(world.Find("Loader"), nullptr);
  // Loader leaves with the load it asked for, so the scene is built once.
  EXPECT_EQ(built, 1);
  EXPECT_NE(world.Find("FromA"), nullptr);
  EXPECT_FALSE(world.LoadScene("Nowhere"));
  EXPECT_TRUE(world.log.Contains("no scene named \"Nowhere\""));
}

TEST(Scenes, AnInstanceReadsNoneOnceItsObjectIsDestroyed) {
  // Drops whatever an earlier test left behind; otherwise the first Manager here could take itself
  // for a duplicate.
  Manager::Instance.Reset();
  {
    World world;
    SceneObject& o = world.CreateObject("M");
    o.AddComponent<Manager>();
    ASSERT_TRUE(Manager::Instance);
    world.Destroy(o);
    EXPECT_TRUE(Manager::Instance) << "still there until the end of the frame";
    world.Frame(0.016f);
    EXPECT_FALSE(Manager::Instance);
    EXPECT_EQ(Manager::Instance.Get(), nullptr);
    // With Instance empty again, a new Manager passes the check in OnCreate and takes the place.
    world.CreateObject("M2").AddComponent<Manager>();
    EXPECT_TRUE(Manager::Instance);
  }
  // M2 was never destroyed by hand; the closing brace above ended its world.
  EXPECT_FALSE(Manager::Instance) << "a world going away takes its instances along";
}

TEST(Hierarchy, FindsByPathAndTagAndReparentsKeepingOrResettingThePose) {
  World world;
  SceneObject& level = world.CreateObject("Level");
  level.transform.SetPosition({100, 0, 0});
  SceneObject& route = level.CreateChild("Route");
  SceneObject& p1 = route.CreateChild("Point 1");
  p1.tag = "Finish";
  p1.transform.SetLocalPosition({0, 0, 5});
  EXPECT_EQ(world.Find("Level/Route/Point 1"), &p1);
  EXPECT_EQ(level.Find("Route/Point 1"), &p1);
  EXPECT_EQ(world.Find("Level/Route/Point 2"), nullptr);
  EXPECT_EQ(route.Child(0), &p1);
  // An index past the last child gives null.
  EXPECT_EQ(route.Child(1), nullptr);
  EXPECT_EQ(world.FindObjectsWithTag("Finish").size(), 1u);
  EXPECT_TRUE(world.FindObjectsWithTag("finish").empty()) << "tags are case-sensitive";

  SceneObject& other = world.CreateObject("Other");
  other.transform.SetPosition({0, 0, -10});
  // Keeping the world pose rewrites the local one: (100,0,5) seen from a parent at (0,0,-10)
  // becomes (100,0,15), which the next reparenting starts from.
  p1.SetParent(&other, true);
  EXPECT_NEAR(glm::distance(p1.transform.Position(), Vec3(100, 0, 5)), 0.0f, 1e-4f);
  p1.SetParent(&route, false);
  EXPECT_NEAR(glm::distance(p1.transform.Position(), Vec3(200, 0, 15)), 0.0f, 1e-4f)
      << "its local (100,0,15) kept under a parent at (100,0,0)";
  level.SetParent(&p1);  // a cycle is refused
  // Level is an ancestor of p1 through Route; the refused call leaves it a root as before.
  EXPECT_EQ(level.Parent(), nullptr);
}

TEST(Time, PhysicsStepsAtFiftyHertzInScaledTimeAndAFrameIsClamped) {
  World world;
  int steps = 0;
  // Takes the place of a physics engine: it counts the steps and checks that their length stays
  // fixed whatever the time scale.
  world.SetPhysicsStepper([&](float dt) {
    EXPECT_FLOAT_EQ(dt, 0.02f);
    ++steps;
  });
  world.AdvanceRealTime(1.0);
  EXPECT_EQ(steps, 50);
  world.time.timeScale = 0.0f;
  world.AdvanceRealTime(1.0);
  EXPECT_EQ(steps, 50);
  // Scaled time missed the second that ran at scale 0, while real time counted both.
  EXPECT_NEAR(world.time.time, 1.0, 1e-6);
  EXPECT_NEAR(world.time.realTime, 2.0, 1e-6);
  world.time.timeScale = 0.5f;
  world.AdvanceRealTime(1.0);
  // One real second at half speed is 0.5 scaled seconds, or 25 more steps: 50 + 25 = 75.
  EXPECT_EQ(steps, 75);
  world.time.timeScale = 1.0f;
  world.Frame(5.0f);  // a stall: one clamped frame, no burst of steps
  EXPECT_FLOAT_EQ(world.time.realDeltaTime, world.time.maxFrameDelta);
  // Five more steps cover 0.1 seconds; an unclamped five-second frame would have needed 250.
  EXPECT_EQ(steps, 80);
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

TEST(Hierarchy, TheWorldVersionChangesWithEveryMoveUpTheChainAndOnlyThen) {
  World world;
  SceneObject& a = world.CreateObject("A");
  SceneObject& b = a.CreateChild("B");
  SceneObject& other = world.CreateObject("Other");
  uint64_t seen = b.transform.WorldVersion();
  // Compares with the version last seen and then moves that mark, so each call reports only what
  // happened since the previous call.
  auto changed = [&] {
    const uint64_t now = b.transform.WorldVersion();
    const bool c = now != seen;
    seen = now;
    return c;
  };
  (void)b.transform.Position();
  EXPECT_FALSE(changed()) << "reading changes nothing";
  a.transform.SetPosition({1, 2, 3});
  EXPECT_TRUE(changed()) << "a parent moved";
  // The object's own scale counts as well, even though its position stays the same.
  b.transform.SetLocalScale(Vec3(2.0f));
  EXPECT_TRUE(changed());
  other.transform.SetEulerAngles({0, 45, 0});
  EXPECT_FALSE(changed()) << "an object outside the chain moved";
  b.SetParent(&other, false);
  EXPECT_TRUE(changed()) << "a new parent";
  // A is no longer above B, so moving it must leave B's version alone.
  a.transform.SetPosition({9, 9, 9});
  EXPECT_FALSE(changed()) << "the old parent no longer counts";
}

}  // namespace
}  // namespace rr
