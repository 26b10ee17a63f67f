// A fresh gameplay world for the route, contact and parking tests: manual clock, in-memory store,
// Bullet physics, tweens, a haptics log, the catalogues with one level and one truck, and a
// GameManager with the HUD pieces the route touches. StartRun lets the GameManager spawn the
// level and the truck the way a run starts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/LevelTemplateLoader.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/World.h"
#include "platform/haptics/LogHapticDevice.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/StoreService.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Trailer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/GearToggle.h"
#include "progress/LevelsManager.h"
#include "progress/VehiclesManager.h"
#include "run/GameManager.h"
#include "run/LevelHandler.h"
#include "run/RayCastControllerScript.h"
#include "run/TruckController.h"
#include "services/SoundType.h"
#include "services/ZorSoundManager.h"
#include "services/ZorVibrationsManager.h"

namespace rr::test {

// The test truck: a box body hovering just above the ground (no gravity, no wheels), so a test
// slides it into zones with a velocity or parks it by placing it. The hull is tagged "Vehicle" and
// is its only collider; the root carries "Player", the parking sensor sits under the hull.
struct TestTruck {
  float engineSpeed = 77.0f;
  float engineTorque = 1500.0f;
  bool canEngineBehaviourChange = true;
  // A second "Vehicle" collider at the back end of the hull, so that both meet a coin in the same
  // step when the truck reverses into it (for the coin rule: each collider counts).
  bool secondCollider = false;

  static constexpr float kTemplateTopSpeed = 80.0f;
  static constexpr float kTemplateTorque = 2200.0f;

  ObjectTemplate Template() const {
    const bool second = secondCollider;
    return ObjectTemplate("Test Truck", [second](SceneObject& truck) {
      truck.tag = "Player";
      auto& body = truck.AddComponent<RigidBody>();
      body.mass = 1000.0f;
      body.useGravity = false;
      body.freezeRotation = true;
      VehicleTuning tuning;
      tuning.wheels.clear();
      tuning.topSpeed = kTemplateTopSpeed;
      tuning.engineTorque = kTemplateTorque;
      truck.AddComponent<CarController>(tuning);
      auto& rules = truck.AddComponent<TruckController>();
      SceneObject& hull = truck.CreateChild("Hull");
      hull.tag = "Vehicle";
      auto& box = hull.AddComponent<BoxCollider>();
      box.size = Vec3(2.4f, 1.6f, 6.0f);
      box.center = Vec3(0.0f, 1.5f, 0.0f);  // 0.7 .. 2.3 above the root
      if (second) {
        SceneObject& cab = truck.CreateChild("Cab");
        cab.tag = "Vehicle";
        auto& cabBox = cab.AddComponent<BoxCollider>();
        cabBox.size = Vec3(2.4f, 0.8f, 1.6f);
        cabBox.center = Vec3(0.0f, 1.2f, -2.2f);
      }
      SceneObject& sensor = truck.CreateChild("Parking Sensor");
      sensor.transform.SetLocalPosition(Vec3(0.0f, 0.4f, 0.0f));
      sensor.AddComponent<RayCastControllerScript>();
      SceneObject& rig = truck.CreateChild("Fuel Rig");
      rig.SetActive(false);
      rules.fuelNull = rig;
      const char* trailers[] = {"Concrete Trailer", "Oil Trailer", "Car Carrier"};
      const int items[] = {kConcreteObjectCount, kOilObjectCount, kVehicleObjectCount};
      std::vector<Ref<SceneObject>>* lists[] = {&rules.currentLoadingObject.concreteLoadingObjects,
                                                &rules.currentLoadingObject.oilLoadingObjects,
                                                &rules.currentLoadingObject.vehicleLoadingObjects};
      for (int k = 0; k < kLoaderCount; ++k) {
        SceneObject& trailer = truck.CreateChild(trailers[k]);
        for (int i = 0; i < items[k]; ++i) {
          SceneObject& item = trailer.CreateChild("Item " + std::to_string(i));
          item.SetActive(false);
          lists[k]->emplace_back(item);
        }
        trailer.SetActive(false);
        rules.truckLoader.emplace_back(trailer);
      }
    });
  }
};

// Members are public so that table rows (plain functions) can check the run.
class RunFixture : public ::testing::Test {
 public:
  RunFixture() : store(std::make_shared<MemoryKeyValueStore>()) {
    StoreService::Install(world, store);
    TweenRunner::Install(world);
    physics = &PhysicsWorld::Install(world);
    auto device = std::make_shared<LogHapticDevice>(world.log);
    haptics = device.get();
    world.SetService<HapticDevice>(device);
    audio = std::make_shared<NullAudioDevice>();
    AudioService::Install(world, audio);
  }

  // The sound and haptics managers, with one clip named after each sound kind.
  void AddServices() {
    World::HookDeferral deferral(world);
    world.CreateObject("Haptics").AddComponent<ZorVibrationsManager>();
    auto& sounds = world.CreateObject("Sounds").AddComponent<ZorSoundManager>();
    for (int t = 1; t <= static_cast<int>(SoundType::Rewarded); ++t) {
      const auto type = static_cast<SoundType>(t);
      sounds.sounds.push_back({{std::make_shared<AudioClip>(std::string(SoundTypeName(type)))}, type});
    }
  }
  int SoundPlays(SoundType type) const { return audio->PlayCount(SoundTypeName(type)); }

  // Builds the catalogues and the GameManager; the first frame spawns `level` and the truck, the
  // second starts their components.
  void StartRun(const ObjectTemplate& level, const TestTruck& truck = {}, float levelTime = 100.0f) {
    {
      World::HookDeferral deferral(world);
      auto& levels = world.CreateObject("LevelsManager").AddComponent<LevelsManager>();
      levels.currentSelectedLevel = levels.easyLevels.Add(rr::Level{LevelType::EASY, levelTime, level});
      auto& vehicles = world.CreateObject("VehiclesManager").AddComponent<VehiclesManager>();
      Vehicle v;
      v.vehicleName = "Test Truck";
      v.vehicleTemplate = truck.Template();
      v.canEngineBehaviourChange = truck.canEngineBehaviourChange;
      v.engineSpeed = truck.engineSpeed;
      v.engineTorque = truck.engineTorque;
      vehicles.vehicleList.Add(std::move(v));
      AddServices();

      SceneObject& hud = world.CreateObject("HUD");
      instruction = &hud.CreateChild("Instruction").AddComponent<Text>();
      fillBar = &hud.CreateChild("PickFillBar").AddComponent<Image>();
      fillBar->fillMethod = FillMethod::Horizontal;
      fillBar->fillAmount = 0.0f;
      fillBar->Object().SetActive(false);
      SceneObject& toggleObject = hud.CreateChild("Gear Toggle");
      gearUp = &toggleObject.CreateChild("Gear Up");
      gearDown = &toggleObject.CreateChild("Gear Down");
      gear = &toggleObject.AddComponent<GearToggle>();
      gear->gearUpButton = gearUp;
      gear->gearDownButton = gearDown;

      auto& manager = world.CreateObject("GameManager").AddComponent<GameManager>();
      manager.text_instructionText = instruction;
      manager.pickFillBar = fillBar;
      manager.gearDownButton = gearDown;
      gm = &manager;
    }
    world.AdvanceFrames(2);
    ASSERT_NE(Truck(), nullptr);
    ASSERT_NE(Route(), nullptr);
    // The spawn tween grows the truck to its driving size in 0.5 s; let it settle first.
    world.AdvanceRealTime(0.6);
  }

  // A small level along +Z: spawn at the origin, the concrete loader at z 30, a load zone at z 60 and
  // the finish at z 90, all driven into. Tests change what they need before LevelFromJson.
  static nlohmann::json BaseLevel() {
    return nlohmann::json::parse(R"({
      "spawn": {"position": [0, 0, 0]},
      "finishCamera": {"position": [10, 10, 100], "lookAt": [0, 0, 90]},
      "ground": {"size": [200, 300]},
      "cargo": {"loader": "ConcreteTanker", "concrete": "Pipe"},
      "loaders": [{"kind": "ConcreteTanker", "position": [0, 0, 30], "reach": "drive", "size": [10, 10]}],
      "zones": [
        {"id": "yard", "tag": "Load", "position": [0, 0, 60], "reach": "drive", "size": [10, 10]},
        {"id": "end", "tag": "Finish", "position": [0, 0, 90], "reach": "drive", "size": [10, 10]}
      ],
      "route": [
        {"zone": "loader", "instruction": "Couple"},
        {"zone": "yard", "instruction": "Load"},
        {"zone": "end", "instruction": "Finish"}
      ]
    })");
  }
  static nlohmann::json& ZoneById(nlohmann::json& level, const std::string& id) {
    for (auto& z : level["zones"])
      if (z["id"] == id) return z;
    throw std::runtime_error("no zone " + id);
  }
  SceneObject* LevelPart(const std::string& path) const { return Level() ? Level()->Find(path) : nullptr; }

  // Parses a level file's text through the real loader.
  static ObjectTemplate LevelFromJson(const nlohmann::json& json) {
    auto result = LevelTemplateLoader::TryParse(json.dump(), "test_level.json");
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.value;
  }

  SceneObject* Truck() const { return gm ? gm->vehicle.Get() : nullptr; }
  TruckController* Rules() const { return gm ? gm->Truck() : nullptr; }
  RigidBody* Body() const { return gm ? gm->TruckBody() : nullptr; }
  LevelHandler* Route() const { return LevelHandler::Instance.Get(); }
  SceneObject* Level() const { return gm ? gm->currentLevelObject.Get() : nullptr; }
  RayCastControllerScript* Sensor() const {
    return Truck() ? Truck()->GetComponentInChildren<RayCastControllerScript>() : nullptr;
  }

  // Puts the truck at rest at a ground position, facing `yaw` degrees.
  void PlaceTruck(Vec3 at, float yaw = 0.0f) {
    SceneObject* truck = Truck();
    truck->transform.SetPositionAndRotation(at + Vec3(0.0f, 0.3f, 0.0f), QuatFromEuler(Vec3(0.0f, yaw, 0.0f)));
    Body()->SetVelocity(Vec3(0.0f));
  }
  // Slides the truck from `from` along `velocity` for `seconds` of game time.
  void Slide(Vec3 from, Vec3 velocity, double seconds, float yaw = 0.0f) {
    PlaceTruck(from, yaw);
    world.AdvanceFrames(1);
    Body()->SetVelocity(velocity);
    world.AdvanceRealTime(seconds);
  }

  bool Shown(const Ref<SceneObject>& o) const { return o && o->ActiveSelf(); }
  bool Shown(const SceneObject* o) const { return o && o->ActiveSelf(); }

  World world;
  std::shared_ptr<MemoryKeyValueStore> store;
  PhysicsWorld* physics = nullptr;
  LogHapticDevice* haptics = nullptr;
  std::shared_ptr<NullAudioDevice> audio;
  GameManager* gm = nullptr;
  Text* instruction = nullptr;
  Image* fillBar = nullptr;
  GearToggle* gear = nullptr;
  SceneObject* gearUp = nullptr;
  SceneObject* gearDown = nullptr;
};

}  // namespace rr::test
