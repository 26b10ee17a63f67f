// A hurdle near the line to the next point is on screen, over the player's own rig, while it is
// still far enough ahead to steer round: at the start (the truck alone) and the moment the trailer
// is coupled and the next point shows (the camera farther back and higher over the trailer).
// A small level of its own, with the game's real trucks, camera rig and screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Game.h"
#include "content/GameContent.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "run/GameManager.h"
#include "run/GameTags.h"
#include "run/LevelHandler.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

// True when the segment from `a` to `b` passes through the box a mesh is drawn in.
bool SegmentMeetsMesh(const Vec3& a, const Vec3& b, const MeshRenderer& mesh) {
  const Mat4 inv = glm::inverse(mesh.MeshMatrix());
  const Vec3 p(inv * glm::vec4(a, 1.0f)), q(inv * glm::vec4(b, 1.0f));
  const Vec3 d = q - p;
  float enter = 0.0f, leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-6f) {
      if (std::fabs(p[axis]) > 0.5f) return false;
      continue;
    }
    float t0 = (-0.5f - p[axis]) / d[axis], t1 = (0.5f - p[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// How far ahead of the cab's front a hurdle must show: leaving a zone at 30 km/h, 2.4 s to see it,
// react and swing the rig a lane across.
constexpr float kSteerDistance = 20.0f;
// Lateral offset of the hurdles from the line: each reaches onto it, in the way.
constexpr float kBeside = 1.5f;

// A straight road north: the spawn, the loader 100 m on, the finish 120 m past it. One hurdle
// beside the line kSteerDistance ahead of the truck's cab at the spawn, one as far ahead of it in
// the loader.
std::string Level(float cabFront) {
  // Hurdles are a metre deep: their near faces stand kSteerDistance ahead.
  const float first = cabFront + kSteerDistance + 0.5f, second = 100.0f + first;
  return R"({
    "name": "Hurdle Lane", "spawn": {"position": [0, 0, 0], "yaw": 0},
    "finishCamera": {"position": [0, 14, 240], "lookAt": [0, 0, 220]},
    "ground": {"size": [600, 600], "texture": "grass", "color": "#6a9a4a"},
    "roads": [{"from": [0, -20], "to": [0, 240], "width": 12}],
    "cargo": {"loader": "ConcreteTanker"},
    "loaders": [{"kind": "ConcreteTanker", "position": [0, 0, 100], "reach": "drive", "size": [10, 10]}],
    "zones": [{"id": "end", "tag": "Finish", "position": [0, 0, 220], "reach": "drive", "size": [12, 12]}],
    "route": [{"zone": "loader", "instruction": "Couple"}, {"zone": "end", "instruction": "Finish"}],
    "hurdles": [{"position": [)" +
         std::to_string(kBeside) + ", 0, " + std::to_string(first) + R"(]}, {"position": [)" +
         std::to_string(-kBeside) + ", 0, " + std::to_string(second) + R"(]}]
  })";
}

class HurdleInView : public ::testing::Test {
 protected:
  // Starts the fixture level with a content copy whose first easy level is it.
  void Start(float cabFront) {
    game.reset();
    const fs::path root = RIGRUN_TEST_BINARY_DIR "/hurdle-in-view";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(GameContent::DefaultRoot() / "content", root / "content", fs::copy_options::recursive);
    std::ofstream(root / "content" / "levels" / "easy_1.json") << Level(cabFront);
    AppOptions options;
    options.headless = true;
    options.level = "easy:1";
    options.contentRoot = root.string();
    options.dataDir = (root / "save").string();
    game = std::make_unique<Game>(options);
    ASSERT_TRUE(game->Prepare());
    ASSERT_TRUE(game->StartLevel());
    World().AdvanceRealTime(4.5);  // through the countdown
    truck = GameManager::Instance->vehicle.Get();
    ASSERT_NE(truck, nullptr);
  }
  rr::World& World() { return game->GetWorld(); }

  // How far the truck's drawn body (its bumper) reaches ahead of its origin; it faces +z.
  float CabFront() {
    float front = 0.0f;
    for (const MeshRenderer* m : truck->GetComponentsInChildren<MeshRenderer>())
      for (int i = 0; i < 8; ++i) {
        const glm::vec4 c = m->MeshMatrix() * glm::vec4((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f);
        front = std::max(front, c.z - truck->transform.Position().z);
      }
    return front;
  }

  // A hurdle's top edge nearest the truck is on a 16:9 screen and the line of sight to it from the
  // camera meets the hurdle before anything of the rig.
  ::testing::AssertionResult OnScreen(const SceneObject& hurdle) {
    Camera* cam = Camera::Active(World());
    if (!cam) return ::testing::AssertionFailure() << "no camera";
    const Vec2 screen(1280.0f, 720.0f);
    const auto* box = hurdle.GetComponent<BoxCollider>();
    const Vec3 edge = hurdle.transform.TransformPoint(box->center + Vec3(0.0f, box->size.y * 0.45f, -box->size.z * 0.5f));
    const Vec3 px = cam->WorldToScreen(edge, screen);
    if (px.z <= 0.0f || px.x < 0.0f || px.x > screen.x || px.y < 0.0f || px.y > screen.y)
      return ::testing::AssertionFailure() << "off screen at pixel " << px.x << ", " << px.y;
    const Vec3 from = cam->Object().transform.Position();
    // The rig as it is drawn (the cab's roof stands well above its collider), then the rest of
    // the world as it stands.
    for (const MeshRenderer* m : truck->GetComponentsInChildren<MeshRenderer>())
      if (m->visible && SegmentMeetsMesh(from, edge, *m))
        return ::testing::AssertionFailure() << "hidden behind the rig's " << m->Object().name << ", seen from " << from.y
                                             << " m up, " << truck->transform.Position().z - from.z << " m behind";
    const Vec3 to = edge - from;
    auto hit = PhysicsWorld::Of(World())->Raycast(from, glm::normalize(to), glm::length(to) + 0.5f, {.hitTriggers = false});
    if (hit && hit->object != &hurdle)
      return ::testing::AssertionFailure() << "hidden behind " << hit->object->name;
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<Game> game;
  SceneObject* truck = nullptr;
};

TEST_F(HurdleInView, AHurdleOnTheApproachShowsOverTheRigInTimeToSteer) {
  Start(0.0f);
  const float cab = CabFront();
  // Again, with the hurdles as far ahead of this truck's real cab as they should be.
  Start(cab);
  SceneObject* hurdles = World().Find("Hurdle Lane/Hurdles");
  ASSERT_NE(hurdles, nullptr);
  EXPECT_TRUE(OnScreen(*hurdles->Child(0))) << "the truck alone, at the start";

  // Into the loader: the trailer couples, the finish becomes the next point.
  truck->transform.SetPosition(Vec3(0.0f, 0.3f, 100.0f));
  World().AdvanceRealTime(6.0);  // the camera's refocus on truck and trailer is done
  ASSERT_NE(GameManager::Instance->Car()->CoupledTrailer(), nullptr);
  EXPECT_NEAR(truck->transform.Position().z, 100.0f, 2.0f) << "standing in the loader";
  EXPECT_TRUE(OnScreen(*hurdles->Child(1))) << "with the trailer, as the next point shows";
}

}  // namespace
}  // namespace rr
