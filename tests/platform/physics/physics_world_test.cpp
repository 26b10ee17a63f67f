// Bodies, colliders, contacts and ray casts through a real world stepping Bullet on its clock.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace rr {
namespace {

// Writes down every contact hook its object receives.
class ContactLog : public Component {
 public:
  struct Entry {
    bool trigger;
    SceneObject* other;
    Collision collision;
  };
  std::vector<Entry> entries;
  void OnTriggerEntered(SceneObject& other) override { entries.push_back({true, &other, {}}); }
  void OnCollided(const Collision& c) override { entries.push_back({false, c.other, c}); }
  int Count(bool trigger, const SceneObject* other = nullptr) const {
    int n = 0;
    for (auto& e : entries) n += e.trigger == trigger && (!other || e.other == other);
    return n;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : physics(PhysicsWorld::Install(world)) {}

  // A static box whose top face is at `topY`.
  SceneObject& Ground(float topY = 0.0f, Vec3 size = {40.0f, 1.0f, 40.0f}, Vec3 at = {0, 0, 0}) {
    SceneObject& g = world.CreateObject("Ground");
    g.transform.SetPosition(at + Vec3(0, topY - size.y * 0.5f, 0));
    g.AddComponent<BoxCollider>().size = size;
    return g;
  }

  SceneObject& Box(const std::string& name, Vec3 at, bool trigger = false, Vec3 size = Vec3(1.0f)) {
    SceneObject& o = world.CreateObject(name);
    o.transform.SetPosition(at);
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }

  RigidBody& Body(SceneObject& o) { return o.AddComponent<RigidBody>(); }

  World world;
  PhysicsWorld& physics;
};

struct FallCase {
  float scale;
  float restingY;  // centre of a unit box of that scale lying on the ground
};

class FallTest : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, FallingBodyLandsOnceAndRestsOnTheGround) {
  SceneObject& ground = Ground();
  auto& groundLog = ground.AddComponent<ContactLog>();
  SceneObject& box = Box("Box", {0, 3, 0});
  box.transform.SetLocalScale(Vec3(GetParam().scale));
  Body(box);
  auto& log = box.AddComponent<ContactLog>();

  world.AdvanceRealTime(3.0);

  ASSERT_EQ(log.Count(false), 1) << "one collision when the contact starts, not one per step";
  EXPECT_EQ(log.Count(true), 0);
  EXPECT_EQ(log.entries[0].other, &ground);
  EXPECT_GT(log.entries[0].collision.normal.y, 0.9f) << "the normal points towards the receiver";
  // Dropped from about 2.5 m: about 7 m/s at impact.
  EXPECT_NEAR(log.entries[0].collision.relativeSpeed, 7.0f, 1.5f);
  ASSERT_EQ(groundLog.Count(false, &box), 1);
  EXPECT_LT(groundLog.entries[0].collision.normal.y, -0.9f);
  EXPECT_NEAR(box.transform.Position().y, GetParam().restingY, 0.05f) << "the pose was written back";
}

INSTANTIATE_TEST_SUITE_P(Scales, FallTest, ::testing::Values(FallCase{1.0f, 0.5f}, FallCase{2.0f, 1.0f}));

// More bodies in contact at once than the world keeps contact records for up front: every one
// still lands, rests and reports its landing.
TEST_F(PhysicsTest, AFieldOfBodiesOnTheGroundAllLandAndRest) {
  Ground(0.0f, {120.0f, 1.0f, 120.0f});
  std::vector<SceneObject*> boxes;
  std::vector<ContactLog*> logs;
  for (int i = 0; i < 300; ++i) {
    SceneObject& box = Box("Box", {-50.0f + float(i % 20) * 5.0f, 1.5f, -50.0f + float(i / 20) * 5.0f});
    Body(box);
    boxes.push_back(&box);
    logs.push_back(&box.AddComponent<ContactLog>());
  }

  world.AdvanceRealTime(2.0);

  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(logs[i]->Count(false), 1) << "box " << i;
    EXPECT_NEAR(boxes[i]->transform.Position().y, 0.5f, 0.05f) << "box " << i;
  }
}

enum class Mover { DynamicWithVelocity, KinematicByTransform };

class TriggerTest : public PhysicsTest, public ::testing::WithParamInterface<Mover> {
 protected:
  // Moves the body along X to `x` over `seconds`.
  void MoveTo(SceneObject& o, float x, double seconds) {
    const float from = o.transform.Position().x;
    if (GetParam() == Mover::DynamicWithVelocity) {
      o.GetComponent<RigidBody>()->SetVelocity({(x - from) / float(seconds), 0, 0});
      world.AdvanceRealTime(seconds);
      o.GetComponent<RigidBody>()->SetVelocity(Vec3(0.0f));
      return;
    }
    const int frames = int(seconds * 60);
    for (int i = 1; i <= frames; ++i) {
      o.transform.SetPosition({from + (x - from) * i / frames, 0.5f, 0});
      world.AdvanceFrames(1);
    }
  }
};

TEST_P(TriggerTest, EnteringFiresOnceOnBothSidesAndAgainAfterLeaving) {
  SceneObject& zone = Box("Zone", {0, 0.5f, 0}, true, {2, 2, 2});
  auto& zoneLog = zone.AddComponent<ContactLog>();
  SceneObject& mover = Box("Mover", {-5, 0.5f, 0});
  auto& rb = Body(mover);
  rb.useGravity = false;
  rb.isKinematic = GetParam() == Mover::KinematicByTransform;
  auto& log = mover.AddComponent<ContactLog>();
  world.AdvanceFrames(2);

  MoveTo(mover, 0.0f, 1.0);  // into the zone and resting there for a while
  world.AdvanceRealTime(0.5);
  EXPECT_EQ(log.Count(true, &zone), 1);
  EXPECT_EQ(zoneLog.Count(true, &mover), 1);

  MoveTo(mover, 5.0f, 1.0);  // out
  EXPECT_EQ(log.Count(true), 1) << "leaving fires nothing";
  MoveTo(mover, 0.0f, 1.0);  // and back in
  EXPECT_EQ(log.Count(true, &zone), 2);
  EXPECT_EQ(zoneLog.Count(true, &mover), 2);
  EXPECT_EQ(log.Count(false) + zoneLog.Count(false), 0) << "a trigger never reports a collision";
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerTest,
                         ::testing::Values(Mover::DynamicWithVelocity, Mover::KinematicByTransform));

TEST_F(PhysicsTest, CollidersOfChildObjectsRideOnTheBodyAndReportToBothObjects) {
  Ground().GetComponent<BoxCollider>()->friction = 0.0f;  // so the pushed truck slides on
  SceneObject& zone = Box("Zone", {0, 1, 6}, true, {4, 2, 1});
  auto& zoneLog = zone.AddComponent<ContactLog>();
  // A truck: solid body box on the root, a solid cab and a trigger sensor on children.
  SceneObject& truck = Box("Truck", {0, 0.6f, 0}, false, {2, 1, 4});
  auto& rb = Body(truck);
  rb.mass = 1000.0f;
  auto& truckLog = truck.AddComponent<ContactLog>();
  SceneObject& cab = truck.CreateChild("Cab");
  cab.transform.SetLocalPosition({0, 1, 1.5f});
  cab.AddComponent<BoxCollider>().size = {2, 1, 1};
  auto& cabLog = cab.AddComponent<ContactLog>();
  SceneObject& sensor = truck.CreateChild("Sensor");
  sensor.transform.SetLocalPosition({0, 0, 2.5f});
  auto& sensorBox = sensor.AddComponent<BoxCollider>();
  sensorBox.isTrigger = true;
  sensorBox.size = {1, 0.5f, 0.5f};
  auto& sensorLog = sensor.AddComponent<ContactLog>();
  world.AdvanceRealTime(1.0);
  const float restY = truck.transform.Position().y;
  EXPECT_NEAR(restY, 0.5f, 0.05f) << "the sensor trigger does not hold the truck up";
  EXPECT_NEAR(cab.transform.Position().y, restY + 1.0f, 1e-3f) << "children move with their body";

  rb.SetVelocity({0, 0, 3});
  world.AdvanceRealTime(1.5);

  // The sensor (trigger), the root box and the cab (solids) each enter the zone once.
  EXPECT_EQ(zoneLog.Count(true, &sensor), 1);
  EXPECT_EQ(zoneLog.Count(true, &truck), 1);
  EXPECT_EQ(zoneLog.Count(true, &cab), 1);
  EXPECT_EQ(sensorLog.Count(true, &zone), 1);
  EXPECT_EQ(cabLog.Count(true, &zone), 1);
  // The body's object hears about each of its colliders' contacts.
  EXPECT_EQ(truckLog.Count(true, &zone), 3);
  EXPECT_EQ(truckLog.Count(false), 1) << "the landing on the ground, once";
  EXPECT_EQ(sensorLog.Count(false), 0) << "a body's own trigger never touches the body";
}

enum class Removal { DisableCollider, DeactivateObject, DestroyObject };

class RemovalTest : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovalTest, RemovedColliderFiresNothingAndLeavesTheWorld) {
  SceneObject& ground = Ground();
  auto& groundLog = ground.AddComponent<ContactLog>();
  SceneObject& box = Box("Box", {0, 5, 0});
  Body(box);
  SceneObject& zone = Box("Zone", {0, 2.5f, 0}, true, {3, 1, 3});  // on the way down, clear of the resting box
  auto& zoneLog = zone.AddComponent<ContactLog>();
  world.AdvanceFrames(1);
  const int before = physics.CollisionObjectCount();
  ASSERT_EQ(physics.RaycastDown({0, 10, 0})->object, &box);

  switch (GetParam()) {
    case Removal::DisableCollider:
      box.GetComponent<BoxCollider>()->enabled = false;
      break;
    case Removal::DeactivateObject:
      box.SetActive(false);
      break;
    case Removal::DestroyObject:
      world.Destroy(box);
      break;
  }
  world.AdvanceRealTime(2.0);

  EXPECT_TRUE(groundLog.entries.empty());
  EXPECT_TRUE(zoneLog.entries.empty());
  EXPECT_EQ(physics.RaycastDown({0, 10, 0}, {.hitTriggers = false})->object, &ground);
  // A disabled collider leaves its (collider-less) body in the world.
  EXPECT_EQ(physics.CollisionObjectCount(), before - (GetParam() == Removal::DisableCollider ? 0 : 1));

  if (GetParam() == Removal::DestroyObject) return;
  if (GetParam() == Removal::DisableCollider) {
    box.GetComponent<BoxCollider>()->enabled = true;
    box.transform.SetPosition({0, 5, 0});
    box.GetComponent<RigidBody>()->SetVelocity(Vec3(0.0f));
  } else {
    box.SetActive(true);
  }
  world.AdvanceRealTime(2.0);
  EXPECT_EQ(zoneLog.Count(true, &box), 1) << "back in the world, it touches again";
  EXPECT_EQ(groundLog.Count(false, &box), 1);
}

INSTANTIATE_TEST_SUITE_P(Removals, RemovalTest,
                         ::testing::Values(Removal::DisableCollider, Removal::DeactivateObject, Removal::DestroyObject));

TEST_F(PhysicsTest, TimeScaleZeroFreezesBodies) {
  Ground();
  SceneObject& box = Box("Box", {0, 5, 0});
  Body(box);
  world.AdvanceRealTime(0.3);
  const Vec3 falling = box.transform.Position();
  ASSERT_LT(falling.y, 4.9f);

  world.time.timeScale = 0.0f;
  world.AdvanceRealTime(1.0);
  EXPECT_EQ(box.transform.Position(), falling);

  world.time.timeScale = 1.0f;
  world.AdvanceRealTime(0.2);
  EXPECT_LT(box.transform.Position().y, falling.y - 0.2f);
}

TEST_F(PhysicsTest, DragSlowsABodyTheWayTheGameExpects) {
  SceneObject& slow = Box("Slow", {0, 0, 0});
  SceneObject& free = Box("Free", {0, 0, 10});
  for (SceneObject* o : {&slow, &free}) {
    auto& rb = Body(*o);
    rb.useGravity = false;
    rb.drag = o == &slow ? 7.0f : 0.0f;
    rb.SetVelocity({10, 0, 0});
  }
  world.AdvanceRealTime(1.0);
  // Drag 7 at 50 steps a second leaves 0.86^50 of the speed after a second.
  EXPECT_LT(glm::length(slow.GetComponent<RigidBody>()->Velocity()), 0.05f);
  EXPECT_LT(slow.transform.Position().x, 1.6f);
  EXPECT_NEAR(free.GetComponent<RigidBody>()->Velocity().x, 10.0f, 1e-3f);
}

TEST_F(PhysicsTest, MovingADynamicBodysTransformTeleportsIt) {
  Ground();
  SceneObject& box = Box("Box", {0, 0.5f, 0});
  Body(box);
  world.AdvanceRealTime(0.5);
  box.transform.SetPositionAndRotation({20, 0.5f, -3}, QuatFromEuler({0, 90, 0}));
  world.AdvanceRealTime(0.5);
  EXPECT_NEAR(glm::distance(box.transform.Position(), Vec3(20, 0.5f, -3)), 0.0f, 0.02f);
  EXPECT_NEAR(box.transform.EulerAngles().y, 90.0f, 0.5f);
}

struct RayCase {
  const char* name;
  Vec3 origin;
  RaycastOptions options;
  bool ignoreTruck;
  const char* expectedObject;  // nullptr: nothing hit
  float expectedDistance;
};

class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, DownwardRayReturnsTheObjectUnderIt) {
  // Ground only on the negative X half; a trigger zone (child of a marker) lies on it at x = -5;
  // a truck body stands at x = -15.
  Ground(0.0f, {20, 1, 20}, {-10, 0, 0});
  SceneObject& marker = world.CreateObject("Marker");
  marker.transform.SetEulerAngles({0, 90, 0});
  SceneObject& zone = marker.CreateChild("Zone");
  zone.tag = "Finish";
  zone.transform.SetPosition({-5, 0.25f, 0});
  auto& zoneBox = zone.AddComponent<BoxCollider>();
  zoneBox.size = {3, 0.5f, 3};
  zoneBox.isTrigger = true;
  SceneObject& truck = Box("Truck", {-15, 1, 0}, false, {2, 2, 4});
  Body(truck).isKinematic = true;
  world.AdvanceFrames(1);

  RaycastOptions options = GetParam().options;
  if (GetParam().ignoreTruck) options.ignore = &truck;
  auto hit = physics.RaycastDown(GetParam().origin, options);
  if (!GetParam().expectedObject) {
    EXPECT_FALSE(hit) << "hit " << hit->object->name;
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name, GetParam().expectedObject);
  EXPECT_NEAR(hit->distance, GetParam().expectedDistance, 1e-3f);
  EXPECT_NEAR(hit->point.y, GetParam().origin.y - GetParam().expectedDistance, 1e-3f);
  EXPECT_GT(hit->normal.y, 0.99f);
  if (hit->object == &zone) {
    EXPECT_EQ(hit->object->tag, "Finish");
    EXPECT_EQ(hit->object->Parent(), &marker);
    EXPECT_NEAR(hit->object->transform.Forward().x, 1.0f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(RayCase{"OverTheZone", {-5, 5, 0}, {}, false, "Zone", 4.5f},
                      RayCase{"ZoneSkippedWithoutTriggers", {-5, 5, 0}, {.hitTriggers = false}, false, "Ground", 5.0f},
                      RayCase{"OverBareGround", {-12, 3, 5}, {}, false, "Ground", 3.0f},
                      RayCase{"OverEmptySpace", {5, 5, 0}, {}, false, nullptr, 0.0f},
                      RayCase{"AboveTheTruck", {-15, 5, 0}, {}, false, "Truck", 3.0f},
                      RayCase{"FromInsideTheTruck", {-15, 1.5f, 0}, {}, false, "Ground", 1.5f},
                      RayCase{"TruckIgnored", {-15, 5, 0}, {}, true, "Ground", 5.0f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhysicsTest, BoundsCoverTheSolidCollidersOfATree) {
  SceneObject& root = Box("Root", {1, 2, 3}, false, {2, 2, 2});
  SceneObject& child = root.CreateChild("Child");
  child.transform.SetLocalPosition({0, 0, 4});
  child.AddComponent<BoxCollider>().size = {1, 1, 2};
  SceneObject& sensor = root.CreateChild("Sensor");
  auto& s = sensor.AddComponent<BoxCollider>();
  s.isTrigger = true;
  s.size = Vec3(50.0f);

  auto b = physics.Bounds(root);
  ASSERT_TRUE(b);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b->min[i], Vec3(0, 1, 2)[i], 1e-5f);
    EXPECT_NEAR(b->max[i], Vec3(2, 3, 8)[i], 1e-5f);
  }
  EXPECT_FALSE(physics.Bounds(sensor)) << "triggers do not count";
}

// What a ray sees, for the tables below: the object's name (nullptr: nothing) and the distance.
struct Seen {
  const char* object;
  float distance;
  float tolerance = 1e-3f;
};

void ExpectSeen(const std::optional<RaycastHit>& hit, const Seen& want, const char* when) {
  if (!want.object) {
    EXPECT_FALSE(hit) << when << ": hit " << hit->object->name;
    return;
  }
  ASSERT_TRUE(hit) << when << ": nothing hit, expected " << want.object;
  EXPECT_EQ(hit->object->name, want.object) << when;
  EXPECT_NEAR(hit->distance, want.distance, want.tolerance) << when;
}

// A small yard: a crate under a "Props" root, an empty "Shelf" up in the air, a kinematic truck
// with a cab child and a barrel (a dynamic body), all on the ground. Tops: crate y = 1, truck
// y = 2, cab y = 3 (at z = 1), barrel y = 1.
class SceneChangeTest : public PhysicsTest {
 public:
  SceneChangeTest() {
    Ground();
    props = &world.CreateObject("Props");
    crate = &props->CreateChild("Crate");
    crate->transform.SetLocalPosition({0, 0.5f, 0});
    crate->AddComponent<BoxCollider>();
    shelf = &world.CreateObject("Shelf");
    shelf->transform.SetPosition({0, 4, 0});
    truck = &Box("Truck", {10, 1, 0}, false, {2, 2, 4});
    Body(*truck).isKinematic = true;
    cab = &truck->CreateChild("Cab");
    cab->transform.SetLocalPosition({0, 1.5f, 1});
    cab->AddComponent<BoxCollider>();
    barrel = &Box("Barrel", {-10, 0.5f, 0});
    Body(*barrel);
    world.AdvanceFrames(1);
  }

  SceneObject *props, *crate, *shelf, *truck, *cab, *barrel;
};

struct ChangeRow {
  const char* name;
  Vec3 origin;  // of a ray straight down
  Seen before;
  std::function<void(SceneChangeTest&)> change;
  Seen after;
};

void PrintTo(const ChangeRow& row, std::ostream* os) { *os << row.name; }

class SceneChangeRays : public SceneChangeTest, public ::testing::WithParamInterface<ChangeRow> {};

// The physics world keeps what it worked out from the scene until the scene changes: a ray cast
// before a change must not leave anything stale for the rays after it, nor a batch of rays after
// one PickUpChanges (as the renderer's shadow rays are cast).
TEST_P(SceneChangeRays, ARayAfterAChangeSeesTheSceneAsItIsNow) {
  const ChangeRow& row = GetParam();
  ExpectSeen(physics.RaycastDown(row.origin), row.before, "before");
  ExpectSeen(physics.RaycastDown(row.origin), row.before, "again before");
  row.change(*this);
  physics.PickUpChanges();
  const float far = std::numeric_limits<float>::infinity();
  ExpectSeen(physics.RaycastInStep(row.origin, -kUp, far), row.after, "in a batch right after the change");
  ExpectSeen(physics.RaycastDown(row.origin), row.after, "right after the change");
  world.AdvanceFrames(2);
  ExpectSeen(physics.RaycastDown(row.origin), row.after, "after two frames");
}

using Yard = SceneChangeTest;

INSTANTIATE_TEST_SUITE_P(
    Changes, SceneChangeRays,
    ::testing::Values(
        // Static colliders: the object, its parent, its box, its place in the tree.
        ChangeRow{"MoveTheObject", {3, 10, 0}, {"Ground", 10},
                  [](Yard& y) { y.crate->transform.SetPosition({3, 0.5f, 0}); }, {"Crate", 9}},
        ChangeRow{"MoveItsParent", {0, 10, 0}, {"Crate", 9},
                  [](Yard& y) { y.props->transform.SetPosition({0, 2, 0}); }, {"Crate", 7}},
        ChangeRow{"ScaleItsParent", {0, 10, 0}, {"Crate", 9},
                  [](Yard& y) { y.props->transform.SetLocalScale(Vec3(2)); }, {"Crate", 8}},
        ChangeRow{"GrowTheBox", {0, 10, 0}, {"Crate", 9},
                  [](Yard& y) { y.crate->GetComponent<BoxCollider>()->size = {1, 3, 1}; }, {"Crate", 8}},
        ChangeRow{"RecentreTheBox", {0, 10, 0}, {"Crate", 9},
                  [](Yard& y) { y.crate->GetComponent<BoxCollider>()->center = {0, 1, 0}; }, {"Crate", 8}},
        ChangeRow{"ReparentTheObject", {0, 10, 0}, {"Crate", 9},
                  [](Yard& y) { y.crate->SetParent(y.shelf, false); }, {"Crate", 5}},
        // Bodies moved by the game; sideways means clear of where the broadphase last had them.
        ChangeRow{"LiftAKinematicBody", {10, 10, -1}, {"Truck", 8},
                  [](Yard& y) { y.truck->transform.SetPosition({10, 3, 0}); }, {"Truck", 6}},
        ChangeRow{"SlideAKinematicBody", {16, 10, -1}, {"Ground", 10},
                  [](Yard& y) { y.truck->transform.SetPosition({16, 1, 0}); }, {"Truck", 8}},
        ChangeRow{"TeleportADynamicBody", {-16, 10, 0}, {"Ground", 10},
                  [](Yard& y) { y.barrel->transform.SetPosition({-16, 0.5f, 0}); }, {"Barrel", 9, 0.05f}},
        ChangeRow{"TurnAKinematicBody", {10, 10, 1}, {"Cab", 7},
                  [](Yard& y) { y.truck->transform.SetRotation(QuatFromEuler({0, 180, 0})); }, {"Truck", 8}},
        // A collider that is part of a body's shape.
        ChangeRow{"MoveAColliderOnABody", {10, 10, 1}, {"Cab", 7},
                  [](Yard& y) { y.cab->transform.SetLocalPosition({0, 2.5f, 1}); }, {"Cab", 6}},
        ChangeRow{"GrowAColliderOnABody", {10, 10, 1}, {"Cab", 7},
                  [](Yard& y) { y.cab->GetComponent<BoxCollider>()->size = {1, 3, 1}; }, {"Cab", 6}}),
    [](const auto& row) { return std::string(row.param.name); });

enum class Join { BodyAddedAbove, ReparentedUnderBody };

class JoinTest : public PhysicsTest, public ::testing::WithParamInterface<Join> {};

// A static box floating in the air becomes part of a body, either way round, and falls with it as
// a part of it: it lands on the ground (a static box that only follows its parent's transform
// would never touch the static ground).
TEST_P(JoinTest, AStaticColliderThatComesUnderABodyMovesWithIt) {
  SceneObject& ground = Ground();
  SceneObject& holder = world.CreateObject("Holder");
  holder.transform.SetPosition({0, 5, 0});
  SceneObject& box = holder.CreateChild("Box");
  box.AddComponent<BoxCollider>();
  auto& log = box.AddComponent<ContactLog>();
  // A body floating beside the box until it is let go.
  SceneObject& faller = Box("Faller", {1.2f, 5, 0});
  Body(faller).useGravity = false;
  world.AdvanceRealTime(0.5);
  ASSERT_NEAR(box.transform.Position().y, 5.0f, 1e-4f) << "static until it joins";
  ASSERT_EQ(physics.RaycastDown({0, 10, 0})->object, &box);

  if (GetParam() == Join::BodyAddedAbove) {
    Body(holder);
  } else {
    box.SetParent(&faller, true);  // no body comes or goes: only the box's ancestry changes
    faller.GetComponent<RigidBody>()->useGravity = true;
  }
  // At once, before any step: the box is no object of its own but a part of its body's shape
  // (ground, the holder's body with the box, the faller; or ground and the faller with the box).
  EXPECT_EQ(physics.CollisionObjectCount(), GetParam() == Join::BodyAddedAbove ? 3 : 2);
  world.AdvanceRealTime(3.0);

  EXPECT_NEAR(box.transform.Position().y, 0.5f, 0.05f) << "it fell to the ground with its body";
  EXPECT_NEAR(box.transform.Position().x, 0.0f, 0.05f);
  EXPECT_EQ(log.Count(false, &ground), 1) << "the box itself landed";
  auto hit = physics.RaycastDown(box.transform.Position() + Vec3(0, 5, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &box);
}

INSTANTIATE_TEST_SUITE_P(Joins, JoinTest, ::testing::Values(Join::BodyAddedAbove, Join::ReparentedUnderBody));

// Far from the origin a moving body's colliders read slightly different relative poses each step
// in floats; that is no change of its shape, so the body keeps its place in the Bullet world (and
// the contacts and solver state that go with it).
TEST_F(PhysicsTest, ABodyFarFromTheOriginKeepsItsShapeWhileItMoves) {
  SceneObject& truck = Box("Truck", {0, 1, -220}, false, {2, 2, 6});
  auto& rb = Body(truck);
  rb.useGravity = false;
  rb.centerOfMass = {0, -0.6f, 0.3f};
  SceneObject& cab = truck.CreateChild("Cab");
  cab.transform.SetLocalPosition({0, 1.5f, 2});
  cab.AddComponent<BoxCollider>().size = {2, 1, 1.5f};
  world.AdvanceFrames(1);
  btRigidBody* native = physics.NativeBody(rb);
  ASSERT_NE(native, nullptr);
  const btCollisionShape* shape = native->getCollisionShape();
  rb.SetVelocity({3, 0, -12});
  rb.SetAngularVelocity({0, 0.7f, 0});
  for (int step = 0; step < 200; ++step) {
    world.AdvanceFrames(1, 0.02f);
    ASSERT_EQ(native->getCollisionShape(), shape) << "shape rebuilt at step " << step << ", z "
                                                  << truck.transform.Position().z;
  }
  EXPECT_LT(truck.transform.Position().z, -260.0f);
}

}  // namespace
}  // namespace rr
