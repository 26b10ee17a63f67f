// The workshop behind the menu and the garage, through the menu scene as the game builds it: the
// place's model around the turntable, the selected truck on show with the menu's drifting camera,
// the garage's own view when it opens.
#include <gtest/gtest.h>

#include <cmath>

#include "content/ModelLoader.h"
#include "platform/render/MeshRenderer.h"
#include "progress/VehiclesManager.h"
#include "MenuScene.h"
#include "scenes/GarageWorkshop.h"
#include "ui/screens/MenuShowcase.h"
#include "ui/screens/Screen_Garage.h"

namespace rr::test {
namespace {

// Triangles drawn from models under `o`, and how many of its renderers are model primitives.
size_t ModelTriangles(const SceneObject& o) {
  size_t triangles = 0;
  for (const MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>())
    if (r->mesh == MeshKind::Model && r->model) triangles += r->model->Triangles();
  return triangles;
}

class GarageWorkshopTest : public MenuScene {
 protected:
  void SetUp() override {
    drawModels = true;
    StartWithRewardTaken();
  }
  Screen_Garage& Garage() { return *Find("Canvas/Garage").GetComponent<Screen_Garage>(); }
  // The catalogue position of the only display truck shown, or -1 when not exactly one is.
  int DisplayedTruck() {
    int shown = -1;
    for (size_t i = 0; i < Garage().garageVehicles.size(); ++i)
      if (Garage().garageVehicles[i]->ActiveInHierarchy()) {
        if (shown >= 0) return -1;
        shown = static_cast<int>(i);
      }
    return shown;
  }
  // Degrees between where the camera looks and the truck on show.
  float AngleToTruck() {
    const Transform& camera = Find("MenuCamera").transform;
    const Vec3 truck = Garage().garageVehicles[static_cast<size_t>(DisplayedTruck())]->transform.Position();
    const Vec3 to = glm::normalize(truck - camera.Position());
    return glm::degrees(std::acos(std::clamp(glm::dot(to, camera.Forward()), -1.0f, 1.0f)));
  }
};

TEST_F(GarageWorkshopTest, TheMenuStandsTheSelectedTruckInTheWorkshopUnderADriftingCamera) {
  // The whole workshop model is drawn around the turntable, in place of the plain floor.
  const ContentResult<Model> place = ModelLoader::Load(content->Root(), GarageWorkshop::Model, ModelLoader::Detail::Full);
  ASSERT_TRUE(place.Ok()) << place.error;
  ASSERT_TRUE(Has("GarageShowcase/Workshop"));
  EXPECT_TRUE(Shown("GarageShowcase/Workshop"));
  EXPECT_EQ(ModelTriangles(Find("GarageShowcase/Workshop")), place.value.Triangles());
  EXPECT_FALSE(Has("GarageShowcase/Floor"));
  // The trucks stand on the model's turntable.
  const Vec3 turntable = Find("GarageShowcase/Turntable").transform.Position();
  const Vec3 workshop = Find("GarageShowcase/Workshop").transform.Position();
  EXPECT_NEAR(workshop.z - turntable.z, GarageWorkshop::TurntableZ, 1e-3f);

  // On the main screen: the selected truck, drawn from its model, in view of a camera that moves.
  ASSERT_EQ(Top(), ZorScreenName::Main);
  EXPECT_TRUE(Shown("GarageShowcase"));
  ASSERT_EQ(DisplayedTruck(), 0);
  EXPECT_GT(ModelTriangles(*Garage().garageVehicles[0]), 1000u);
  const Vec3 before = Find("MenuCamera").transform.Position();
  EXPECT_LT(AngleToTruck(), 20.0f);
  world->AdvanceRealTime(6.0);
  const Vec3 after = Find("MenuCamera").transform.Position();
  EXPECT_GT(glm::length(after - before), 1.0f) << "the camera drifts";
  EXPECT_LT(glm::length(after - before), 15.0f) << "slowly";
  EXPECT_LT(AngleToTruck(), 20.0f) << "and keeps the truck in view";

  // Another selected truck takes its place on the turntable.
  VehiclesManager& vehicles = *VehiclesManager::Instance;
  vehicles.UnlockVehicle(*vehicles.vehicleList.At(2));
  ASSERT_TRUE(vehicles.SetCurrentSelectedVehicle(*vehicles.vehicleList.At(2)));
  world->AdvanceFrames(1);
  EXPECT_EQ(DisplayedTruck(), 2);

  // The garage opens on its own view, straight on, whatever the drift was doing; the menu behind
  // it drifts on with the selected truck when it closes, after the garage browsed away from it.
  ASSERT_TRUE(Tap("Canvas/Main/Play"));
  ASSERT_EQ(Top(), ZorScreenName::Garage);
  world->AdvanceFrames(1);
  EXPECT_NEAR(Find("MenuCamera").transform.EulerAngles().y, 0.0f, 0.01f);
  const Vec3 garageView = Find("MenuCamera").transform.Position();
  world->AdvanceRealTime(3.0);
  EXPECT_LT(glm::length(Find("MenuCamera").transform.Position() - garageView), 1e-3f) << "no drift in the garage";
  ASSERT_TRUE(Tap("Canvas/Garage/Right"));
  EXPECT_EQ(DisplayedTruck(), 3);
  ASSERT_TRUE(Tap("Canvas/TopBar/Back"));
  EXPECT_EQ(DisplayedTruck(), 2);
  EXPECT_TRUE(Shown("GarageShowcase/Workshop"));
}

TEST_F(GarageWorkshopTest, LeftAloneTheMenuDriftComesToRestAndAPressSetsItGoingAgain) {
  ASSERT_EQ(Top(), ZorScreenName::Main);
  auto& drift = *Find("MenuCamera").GetComponent<MenuShowcase>();
  world->AdvanceRealTime(drift.restAfter + drift.easeSeconds + 1.0);
  const Vec3 rest = Find("MenuCamera").transform.Position();
  world->AdvanceRealTime(10.0);
  EXPECT_LT(glm::length(Find("MenuCamera").transform.Position() - rest), 1e-4f) << "a still menu";
  EXPECT_NEAR(Find("MenuCamera").transform.EulerAngles().y, 0.0f, 0.01f) << "at rest straight on";
  EXPECT_LT(AngleToTruck(), 20.0f);

  world->input.SetKey(Key::Down, true);
  world->AdvanceFrames(1);
  world->input.SetKey(Key::Down, false);
  world->AdvanceRealTime(6.0);
  EXPECT_GT(glm::length(Find("MenuCamera").transform.Position() - rest), 0.5f) << "drifting again";
}

// A world that draws nothing reads no model: the showcase keeps its plain floor.
TEST_F(MenuScene, AHeadlessMenuReadsNoWorkshopModel) {
  EXPECT_FALSE(Has("GarageShowcase/Workshop"));
  EXPECT_TRUE(Has("GarageShowcase/Floor"));
}

}  // namespace
}  // namespace rr::test
