// Hook order of components through creation, activation, frames, deactivation and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ObjectTemplate.h"
#include "platform/core/World.h"

namespace rr {
namespace {

using Events = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Events& events, std::string id) : events(events), id(std::move(id)) {}
  void OnCreate() override { events.push_back(id + ".create"); }
  void OnActivate() override { events.push_back(id + ".activate"); }
  void OnDeactivate() override { events.push_back(id + ".deactivate"); }
  void OnStart() override { events.push_back(id + ".start"); }
  void OnFrame() override { events.push_back(id + ".frame"); }
  void OnLateFrame() override { events.push_back(id + ".late"); }
  void OnDestroy() override { events.push_back(id + ".destroy"); }
  Events& events;
  std::string id;
};

TEST(Lifecycle, HooksRunInOrderThroughTheLifeOfAnObject) {
  Events ev;  // outlives the world, whose end still runs hooks
  World world;
  SceneObject& parent = world.CreateObject("Parent");
  SceneObject& child = parent.CreateChild("Child");
  parent.AddComponent<Recorder>(ev, "p");
  child.AddComponent<Recorder>(ev, "c");
  EXPECT_EQ(ev, (Events{"p.create", "p.activate", "c.create", "c.activate"}));

  ev.clear();
  world.Frame(0.016f);
  EXPECT_EQ(ev, (Events{"p.start", "c.start", "p.frame", "c.frame", "p.late", "c.late"}));

  ev.clear();
  parent.SetActive(false);  // the child goes with its parent
  EXPECT_EQ(ev, (Events{"p.deactivate", "c.deactivate"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  world.Frame(0.016f);
  EXPECT_EQ(ev.size(), 2u) << "inactive objects get no frames";

  ev.clear();
  parent.SetActive(true);  // no second creation, no second start
  world.Frame(0.016f);
  EXPECT_EQ(ev, (Events{"p.activate", "c.activate", "p.frame", "c.frame", "p.late", "c.late"}));

  ev.clear();
  world.Destroy(parent);
  EXPECT_TRUE(ev.empty()) << "destruction waits for the end of the frame";
  world.Frame(0.016f);
  EXPECT_EQ(ev, (Events{"p.frame", "c.frame", "p.late", "c.late", "p.deactivate", "c.deactivate", "p.destroy",
                        "c.destroy"}));
  EXPECT_TRUE(world.Roots().empty());
}

TEST(Lifecycle, AnObjectCreatedInactiveIsCreatedWhenFirstShownAndNeverStartedBefore) {
  Events ev;  // outlives the world, whose end still runs hooks
  Events ev2;
  World world;
  SceneObject& o = world.CreateObject("Hidden");
  o.SetActive(false);
  o.AddComponent<Recorder>(ev, "h");
  world.AdvanceFrames(3);
  EXPECT_TRUE(ev.empty());
  o.SetActive(true);
  world.Frame(0.016f);
  EXPECT_EQ(ev, (Events{"h.create", "h.activate", "h.start", "h.frame", "h.late"}));

  // Destroyed without ever being created: no hooks at all.
  SceneObject& never = world.CreateObject("Never");
  never.SetActive(false);
  never.AddComponent<Recorder>(ev2, "n");
  world.Destroy(never);
  world.Frame(0.016f);
  EXPECT_TRUE(ev2.empty());
}

// Each component checks, when created, that its peer from the same scene already exists.
class Peer : public Component {
 public:
  Peer(Events& ev, std::string self, std::string peer) : ev(ev), self(std::move(self)), peer(std::move(peer)) {}
  void OnCreate() override { ev.push_back(self + (GetWorld().Find(peer) ? ".create(sees peer)" : ".create(alone)")); }
  void OnStart() override { ev.push_back(self + ".start"); }
  Events& ev;
  std::string self, peer;
};

TEST(Lifecycle, EverythingBuiltWithASceneIsCreatedBeforeAnythingStarts) {
  Events ev;  // outlives the world, whose end still runs hooks
  World world;
  world.RegisterScene("Two", [&](World& w) {
    w.CreateObject("A").AddComponent<Peer>(ev, "a", "B");
    w.CreateObject("B").AddComponent<Peer>(ev, "b", "A");
  });
  ASSERT_TRUE(world.LoadScene("Two"));
  world.Frame(0.016f);
  EXPECT_EQ(ev, (Events{"a.create(sees peer)", "b.create(sees peer)", "a.start", "b.start"}));
}

TEST(Lifecycle, TemplatesInstantiateWholeTreesAtAPoseAsOftenAsAsked) {
  Events ev;  // outlives the world, whose end still runs hooks
  World world;
  ObjectTemplate truck("Truck", [&](SceneObject& root) {
    root.AddComponent<Peer>(ev, "body", "Truck/Cab");  // the child is made after this component
    root.CreateChild("Cab").transform.SetLocalPosition({0, 2, 1});
  });
  SceneObject& a = truck.Instantiate(world, {10, 0, 0}, QuatFromEuler({0, 90, 0}));
  SceneObject& b = truck.Instantiate(world, {-5, 0, 3}, Quat(1, 0, 0, 0));
  EXPECT_EQ(ev, (Events{"body.create(sees peer)", "body.create(sees peer)"}));
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.name, "Truck");
  const Vec3 cab = a.Find("Cab")->transform.Position();  // (0,2,1) turned 90 degrees about Y
  EXPECT_NEAR(cab.x, 11.0f, 1e-4f);
  EXPECT_NEAR(cab.y, 2.0f, 1e-4f);
  EXPECT_NEAR(cab.z, 0.0f, 1e-4f);
  EXPECT_NEAR(b.Find("Cab")->transform.Position().z, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace rr
