// The truck's engine sound on the headless audio device, driven by the car controller through a
// real world stepping Bullet: what plays, at which volume and pitch, and what silences it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "TruckOnGround.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/EngineAudio.h"

namespace rr {
namespace {

// Adds an engine sound to the settled truck and keeps hold of the audio device, so that tests can
// compare what plays with what the controller reports. The members are public because the
// functions in the silence rows work on the fixture from outside.
class EngineAudioTest : public test::TruckOnGround {
 public:
  EngineAudioTest() {
    // The device is shared with the audio service, so the tests read the very voices that the
    // world's sources start.
    AudioService::Install(world, device);
    // As a truck template sets it up: the source on a child, started by the engine audio.
    SceneObject& sound = truck->CreateChild("Engine");
    source = &sound.AddComponent<AudioSource>();
    // The clip's name is the key by which the device finds voices and counts plays.
    source->clip = std::make_shared<AudioClip>("engine", "", 0.5f);
    sound.AddComponent<EngineAudio>();
    // Settling comes last, with all components in place, so the idle loop is already running when
    // a test begins.
    Settle();
  }

  // The engine voice on the device, or nullptr when none plays.
  const NullAudioDevice::VoiceState* Voice() const { return device->FindActive("engine"); }

  void ExpectVoiceFollowsTheController(const char* when) {
    const auto* v = Voice();
    // The assertion leaves just this helper, not the calling test, and keeps the lines below from
    // following a null pointer.
    ASSERT_NE(v, nullptr) << when;
    EXPECT_TRUE(v->settings.loop) << when;
    // The controller works out volume and pitch from its own state; comparing them with the voice
    // shows that they really reached the device.
    EXPECT_FLOAT_EQ(v->settings.volume, car->EngineSoundVolume()) << when;
    EXPECT_FLOAT_EQ(v->settings.pitch, car->EngineSoundPitch()) << when;
  }

  std::shared_ptr<NullAudioDevice> device = std::make_shared<NullAudioDevice>();
  AudioSource* source = nullptr;
};

TEST_F(EngineAudioTest, TheEngineLoopFollowsTheRevsAndTheThrottleWithoutRestarting) {
  ExpectVoiceFollowsTheController("idling");
  // The idle values are copied out now, since a later look at the voice shows whatever holds then.
  const float idlePitch = Voice()->settings.pitch;
  const float idleVolume = Voice()->settings.volume;

  car->input = {.throttle = 1.0f};
  world.AdvanceRealTime(4.0);
  ASSERT_GT(car->ForwardSpeedKmh(), 40.0f);
  ExpectVoiceFollowsTheController("at full throttle");
  EXPECT_GT(Voice()->settings.pitch, idlePitch + 0.3f) << "pitched up with speed";
  const float throttleVolume = Voice()->settings.volume;
  EXPECT_GT(throttleVolume, idleVolume);

  // Empty braces put every input back to its default, so the truck rolls on with the throttle
  // released.
  car->input = {};
  world.AdvanceRealTime(1.0);
  ExpectVoiceFollowsTheController("coasting");
  EXPECT_LT(Voice()->settings.volume, throttleVolume) << "quieter off the throttle";
  // One start over the whole drive shows that volume and pitch were changed on the running voice.
  EXPECT_EQ(device->PlayCount("engine"), 1) << "one loop all along";
}

using Rig = EngineAudioTest;

// A row pairs a way to silence the engine with the step that undoes it. Both receive the running
// fixture, so one test body covers causes as different as a setting, a dead engine and a hidden
// truck.
struct SilenceRow {
  const char* name;
  std::function<void(Rig&)> silence;
  std::function<void(Rig&)> restore;
};

// Prints the row's name, as the stored functions have no readable form.
void PrintTo(const SilenceRow& row, std::ostream* os) { *os << row.name; }

class EngineSilenceTest : public EngineAudioTest, public ::testing::WithParamInterface<SilenceRow> {};

TEST_P(EngineSilenceTest, SilencedTheLoopStopsAndComesBackWhenRestored) {
  // Full throttle is set first, so the silence cannot be put down to a quiet idle.
  car->input = {.throttle = 1.0f};
  GetParam().silence(*this);
  world.AdvanceRealTime(1.0);
  EXPECT_EQ(Voice(), nullptr) << "nothing plays, not even at volume 0";

  GetParam().restore(*this);
  // One frame after the restore the loop must already be back and match the controller.
  world.AdvanceFrames(1);
  ExpectVoiceFollowsTheController("restored");
  // The first start was during the fixture's settling and the second on the restore; a higher
  // count would mean that the loop was started repeatedly.
  EXPECT_EQ(device->PlayCount("engine"), 2);
}

// The last function turns each row's name into part of the test's name, where GoogleTest accepts
// no spaces, hence the joined words.
INSTANTIATE_TEST_SUITE_P(
    Ways, EngineSilenceTest,
    ::testing::Values(
        SilenceRow{"SoundsDisabled", [](Rig& r) { r.car->soundsEnabled = false; },
                   [](Rig& r) { r.car->soundsEnabled = true; }},
        SilenceRow{"EngineKilled", [](Rig& r) { r.car->KillEngine(); }, [](Rig& r) { r.car->StartEngine(); }},
        SilenceRow{"TruckHidden", [](Rig& r) { r.truck->SetActive(false); }, [](Rig& r) { r.truck->SetActive(true); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EngineAudioTest, AReverseSourceLoopsWhileInReverseAndOnlyWithSoundsOn) {
  SceneObject& beeper = truck->CreateChild("Reverse");
  auto& beep = beeper.AddComponent<AudioSource>();
  beep.clip = std::make_shared<AudioClip>("beep", "", 0.4f);
  // The reverse source is attached after the engine audio has already been running, so it has to
  // be picked up while in use.
  truck->Find("Engine")->GetComponent<EngineAudio>()->reverse.Reset(&beep);
  world.AdvanceRealTime(0.5);
  EXPECT_FALSE(device->IsClipPlaying("beep")) << "silent in forward";

  car->SetGear(Gear::Reverse);
  world.AdvanceRealTime(2.0);
  ASSERT_TRUE(device->IsClipPlaying("beep"));
  EXPECT_TRUE(device->FindActive("beep")->settings.loop);
  EXPECT_EQ(device->PlayCount("beep"), 1) << "looped, not restarted";

  // The gear is still reverse, so the sound switch alone must stop the beep.
  car->soundsEnabled = false;
  world.AdvanceFrames(1);
  EXPECT_FALSE(device->IsClipPlaying("beep"));
  car->soundsEnabled = true;
  // Sounds are on again before this shift and no frame runs between the two, so the silence below
  // comes from the gear. The engine still playing confirms that sounds are on.
  car->SetGear(Gear::Forward);
  world.AdvanceRealTime(0.5);
  EXPECT_FALSE(device->IsClipPlaying("beep"));
  EXPECT_TRUE(device->IsClipPlaying("engine"));
}

}  // namespace
}  // namespace rr
