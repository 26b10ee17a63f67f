// The shipped trucks (every one the catalogue lists) in a physics world: each drives, brakes and
// pulls each of its trailers, and its gearbox and dashboard reach the level controller's reversing
// beep and indicator ticking.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <filesystem>
#include <memory>

#include "ShippedTrucks.h"
#include "content/TruckTemplateLoader.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/StoreService.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Trailer.h"
#include "run/GameManager.h"
#include "run/TruckController.h"

namespace rr {
namespace {

// Drives each catalogue truck with and without its trailers, and checks the truck's sounds in a
// separate world. The fixture builds ground and truck anew for each test; Drive sets the pedals,
// lets time run and reports the speed, while distances and tilt come from the transforms. Trailers
// couple and uncouple by being shown and hidden, so one is hidden before the next is shown. The
// sound test changes gear and indicators on the car and reads the result from the audio sources
// and the null device's play counts.
class TruckDriveTest : public ::testing::TestWithParam<std::string> {
 protected:
  World world;
  TruckTemplateLoader loader{RIGRUN_SOURCE_DIR};
  SceneObject* truck = nullptr;
  CarController* car = nullptr;

  void SetUp() override {
    PhysicsWorld::Install(world);
    SceneObject& ground = world.CreateObject("Ground");
    ground.transform.SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().size = {4000.0f, 1.0f, 4000.0f};
    truck = &loader.VehicleTemplate(GetParam()).Instantiate(world, {0.0f, 0.3f, 0.0f}, Quat(1, 0, 0, 0));
    car = truck->GetComponent<CarController>();
    // The size a level spawns trucks at.
    truck->transform.SetLocalScale(Vec3(1.3f));
    world.AdvanceRealTime(1.5);  // settle on the suspension
  }

  // The pedals stay as set after the return, so time advanced later runs with the same input until
  // the next call. The speed is the one at the end of the interval, not its peak.
  float Drive(float throttle, float brake, double seconds) {
    car->input = {.throttle = throttle, .brake = brake};
    world.AdvanceRealTime(seconds);
    return car->ForwardSpeedKmh();
  }
};

TEST_P(TruckDriveTest, RestsUprightThenAcceleratesAndBrakesToAStop) {
  // Up().y is the cosine of the tilt: 0.99 allows about 8 degrees at rest, and the 0.98 below
  // about 11 under way.
  EXPECT_GT(truck->transform.Up().y, 0.99f);
  EXPECT_NEAR(truck->transform.Position().x, 0.0f, 0.05f);
  EXPECT_GT(Drive(1.0f, 0.0f, 5.0), 25.0f);
  EXPECT_GT(truck->transform.Position().z, 10.0f);  // forward is +Z
  EXPECT_GT(truck->transform.Up().y, 0.98f);
  EXPECT_LT(Drive(0.0f, 1.0f, 6.0), 1.0f);
}

TEST_P(TruckDriveTest, EachTrailerCouplesWhenShownAndFollowsTheTruck) {
  auto* rules = truck->GetComponent<TruckController>();
  for (size_t kind = 0; kind < rules->truckLoader.size(); ++kind) {
    SCOPED_TRACE(kind);
    SceneObject* trailerObject = rules->truckLoader[kind].Get();
    trailerObject->SetActive(true);
    world.AdvanceRealTime(1.0);
    ASSERT_EQ(car->CoupledTrailer(), trailerObject->GetComponent<Trailer>());
    // The truck has moved on in earlier passes, so the distance is taken from here; 8 m in 4 s is
    // an average of 2 m/s.
    const float before = truck->transform.Position().z;
    Drive(1.0f, 0.0f, 4.0);
    EXPECT_GT(truck->transform.Position().z - before, 8.0f);
    // Kingpin and fifth wheel stay together.
    const Trailer& trailer = *car->CoupledTrailer();
    // The kingpin is a point in the trailer's space and truckHitch one in the truck's, though the
    // trailer holds both. Each goes through its own object's transform so that the two can be
    // compared in world space.
    const Vec3 kingpin = trailerObject->transform.TransformPoint(trailer.kingpin);
    const Vec3 hitch = truck->transform.TransformPoint(trailer.truckHitch);
    EXPECT_LT(glm::distance(kingpin, hitch), 0.4f);
    EXPECT_GT(trailerObject->transform.Up().y, 0.97f);
    // The brake stays held while this trailer is hidden and the next one is shown, so the next
    // couples to a truck that has been braked.
    Drive(0.0f, 1.0f, 6.0);
    trailerObject->SetActive(false);
    world.AdvanceRealTime(0.5);
    EXPECT_EQ(car->CoupledTrailer(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, TruckDriveTest, ::testing::ValuesIn(ShippedTruckFiles()),
                         [](const auto& row) { return TruckRowName(row.param); });

// The rows above come from the catalogue: it lists trucks, each with files that are there.
TEST(ShippedTrucks, TheCatalogueListsTrucksWhoseFilesExist) {
  const std::vector<ShippedTruck> trucks = ShippedTrucks();
  // An empty list would let the loop below pass without checking a thing, so the test stops here.
  ASSERT_FALSE(trucks.empty()) << "content/catalogue/vehicles.json lists no trucks (or cannot be read)";
  for (const ShippedTruck& t : trucks) {
    SCOPED_TRACE(t.name);
    EXPECT_FALSE(t.name.empty());
    // An empty path in the catalogue fails too: it joins to the source directory itself, which is
    // no regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(RIGRUN_SOURCE_DIR) / t.file)) << t.file;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(RIGRUN_SOURCE_DIR) / t.cutSceneFile)) << t.cutSceneFile;
  }
}

TEST(TruckSounds, TheGearboxAndIndicatorsReachTheLevelControllersSources) {
  World world;
  auto store = std::make_shared<MemoryKeyValueStore>();
  StoreService::Install(world, store);
  auto audio = std::make_shared<NullAudioDevice>();
  AudioService::Install(world, audio);
  PhysicsWorld::Install(world);
  TruckTemplateLoader loader{RIGRUN_SOURCE_DIR};

  GameManager& game = world.CreateObject("GameManager").AddComponent<GameManager>();
  auto& beep = world.CreateObject("Reverse Beep").AddComponent<AudioSource>();
  beep.clip = std::make_shared<AudioClip>("reverse", std::filesystem::path{}, 1.0f);
  beep.loop = true;
  auto& ticking = world.CreateObject("Indicator").AddComponent<AudioSource>();
  ticking.clip = std::make_shared<AudioClip>("indicator", std::filesystem::path{}, 1.0f);
  ticking.loop = true;
  game.reverseSoundEffect.Reset(&beep);
  game.indicatorSound.Reset(&ticking);
  SceneObject& truck = loader.VehicleTemplate("content/trucks/truck_2.json").Instantiate(world);
  auto& car = *truck.GetComponent<CarController>();
  world.AdvanceRealTime(0.2);

  struct Row {
    float volume;
    bool sounds;
  };
  for (const Row& row : {Row{1.0f, true}, Row{0.0f, false}}) {
    SCOPED_TRACE(row.volume);
    store->SetFloat("SOUND_VOLUME", row.volume);
    car.SetGear(Gear::Reverse);
    world.AdvanceRealTime(0.1);
    EXPECT_EQ(beep.IsPlaying(), row.sounds);
    car.SetGear(Gear::Forward);
    world.AdvanceRealTime(0.1);
    EXPECT_FALSE(beep.IsPlaying());

    car.PressIndicator(IndicatorState::Left);
    world.AdvanceFrames(1);
    EXPECT_EQ(ticking.IsPlaying(), row.sounds);
    car.PressIndicator(IndicatorState::Both);  // hazard lights from the left indicator: still on
    world.AdvanceFrames(1);
    EXPECT_EQ(ticking.IsPlaying(), row.sounds);
    car.PressIndicator(IndicatorState::Both);
    world.AdvanceFrames(1);
    EXPECT_FALSE(ticking.IsPlaying());
  }
  // The counts span both rows. The one reverse play belongs to the row at full volume, and the row
  // at 0 adds none. The two indicator plays are the press of Left and the change to Both, which
  // starts the clip again; the press that switches the lights off adds nothing.
  EXPECT_EQ(audio->PlayCount("reverse"), 1);
  EXPECT_EQ(audio->PlayCount("indicator"), 2);
}

}  // namespace
}  // namespace rr
