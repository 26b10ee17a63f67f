// Which camera draws, and that its view looks along the object's forward with +X on the left.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace rr {
namespace {

TEST(Camera, TheLiveEnabledCameraWithTheHighestDepthIsActive) {
  World world;
  EXPECT_EQ(Camera::Active(world), nullptr);
  auto& driving = world.CreateObject("Driving").AddComponent<Camera>();
  auto& intro = world.CreateObject("Intro").AddComponent<Camera>();
  auto& finish = world.CreateObject("Finish").AddComponent<Camera>();
  intro.depth = 5;
  finish.depth = 10;
  finish.Object().SetActive(false);
  EXPECT_EQ(Camera::Active(world), &intro);
  intro.enabled = false;
  EXPECT_EQ(Camera::Active(world), &driving);  // tie at depth 0 would go to the first made
  finish.Object().SetActive(true);
  EXPECT_EQ(Camera::Active(world), &finish);
}

TEST(Camera, ProjectsTheWorldAsTheGameSeesIt) {
  World world;
  SceneObject& o = world.CreateObject("Cam");
  auto& cam = o.AddComponent<Camera>();
  o.transform.SetPosition({0, 2, 0});
  o.transform.SetEulerAngles({10, 30, 0});  // pitched and turned, so nothing lines up by luck
  const Vec2 window{1280, 720};
  const Vec3 fwd = o.transform.Forward(), right = o.transform.Right();

  const Vec3 ahead = cam.WorldToScreen(o.transform.Position() + fwd * 10.0f, window);
  EXPECT_NEAR(ahead.x, 640.0f, 1e-2f);
  EXPECT_NEAR(ahead.y, 360.0f, 1e-2f);
  EXPECT_GT(ahead.z, 0.0f);
  EXPECT_GT(cam.WorldToScreen(o.transform.Position() + fwd * 10.0f + right, window).x, 640.0f);
  EXPECT_LT(cam.WorldToScreen(o.transform.Position() + fwd * 10.0f + kUp, window).y, 360.0f);
  EXPECT_LT(cam.WorldToScreen(o.transform.Position() - fwd * 10.0f, window).z, 0.0f);

  // A ray through a pixel passes through the point that projects there.
  const Vec3 target{30, 0, 4};
  const Vec3 px = cam.WorldToScreen(target, window);
  Vec3 origin, dir;
  cam.ScreenRay(Vec2(px), window, origin, dir);
  const Vec3 toTarget = glm::normalize(target - origin);
  EXPECT_NEAR(glm::dot(dir, toTarget), 1.0f, 1e-4f);
}

TEST(MeshRenderer, MeshMatrixAppliesOffsetRotationAndSizeAfterThePose) {
  World world;
  SceneObject& o = world.CreateObject("Wheel");
  o.transform.SetPosition({10, 0, 0});
  auto& mr = o.AddComponent<MeshRenderer>(MeshKind::Cylinder, Vec3(1.0f, 0.4f, 1.0f));
  mr.offset = {0, 0.5f, 0};
  mr.rotation = {0, 0, 90};  // a wheel: the cylinder's axis (local Y) turned onto X
  const Mat4 m = mr.MeshMatrix();
  const Vec3 centre = Vec3(m * Vec4(0, 0, 0, 1));
  const Vec3 axisEnd = Vec3(m * Vec4(0, 0.5f, 0, 1));  // top face centre of the unit cylinder
  EXPECT_NEAR(glm::distance(centre, Vec3(10, 0.5f, 0)), 0.0f, 1e-5f);
  // Half the height (0.4) along the turned axis, which now lies along X.
  EXPECT_NEAR(std::abs(axisEnd.x - centre.x), 0.2f, 1e-5f);
  EXPECT_NEAR(axisEnd.y, centre.y, 1e-5f);
}

}  // namespace
}  // namespace rr
