// The truck's engine sound on the headless audio device, driven by the car controller through a
// real world stepping Bullet: what plays, at which volume and pitch, and what silences it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

#include "SourceDir.h"
#include "TruckOnGround.h"
#include "platform/audio/AudioClip.h"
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

// The base constructor has already built the ground and the truck when this one runs, and the
// device member is built before the constructor body, so both can be used there. Members are
// public because the silence rows below reach them from plain lambdas.
class EngineAudioTest : public test::TruckOnGround {
 public:
  EngineAudioTest() {
    AudioService::Install(world, device);
    // As a truck template sets it up: the source on a child, started by the engine audio.
    SceneObject& sound = truck->CreateChild("Engine");
    source = &sound.AddComponent<AudioSource>();
    // The clip name is the key for every lookup and play count on the device, so it must match the
    // "engine" used in the tests.
    source->clip = std::make_shared<AudioClip>("engine", "", 0.5f);
    sound.AddComponent<EngineAudio>();
    // This second of world time starts the loop, so each test begins with the truck at idle and a
    // play count of 1.
    Settle();
  }

  // The engine voice on the device, or nullptr when none plays.
  const NullAudioDevice::VoiceState* Voice() const { return device->FindActive("engine"); }

  // The expected values are read from the controller at the moment of the call, so advance the
  // world after changing the input and before calling this. A failed ASSERT leaves only this
  // helper, not the test that called it.
  void ExpectVoiceFollowsTheController(const char* when) {
    const auto* v = Voice();
    ASSERT_NE(v, nullptr) << when;
    EXPECT_TRUE(v->settings.loop) << when;
    EXPECT_FLOAT_EQ(v->settings.volume, car->EngineSoundVolume()) << when;
    EXPECT_FLOAT_EQ(v->settings.pitch, car->EngineSoundPitch()) << when;
  }

  std::shared_ptr<NullAudioDevice> device = std::make_shared<NullAudioDevice>();
  AudioSource* source = nullptr;
};

TEST_F(EngineAudioTest, TheEngineLoopFollowsTheRevsAndTheThrottleWithoutRestarting) {
  ExpectVoiceFollowsTheController("idling");
  const float idlePitch = Voice()->settings.pitch;
  const float idleVolume = Voice()->settings.volume;

  car->input = {.throttle = 1.0f};
  world.AdvanceRealTime(4.0);
  // The pitch comparison below means something only if the truck has really picked up speed, so
  // the test stops here otherwise.
  ASSERT_GT(car->ForwardSpeedKmh(), 40.0f);
  ExpectVoiceFollowsTheController("at full throttle");
  EXPECT_GT(Voice()->settings.pitch, idlePitch + 0.3f) << "pitched up with speed";
  const float throttleVolume = Voice()->settings.volume;
  EXPECT_GT(throttleVolume, idleVolume);

  // Only the volume is compared after this, since the truck is still rolling and its pitch need
  // not be back at idle.
  car->input = {};
  world.AdvanceRealTime(1.0);
  ExpectVoiceFollowsTheController("coasting");
  EXPECT_LT(Voice()->settings.volume, throttleVolume) << "quieter off the throttle";
  // The count includes the start during settling, so 1 means that neither the throttle nor the
  // release began a second playback.
  EXPECT_EQ(device->PlayCount("engine"), 1) << "one loop all along";
}

using Rig = EngineAudioTest;

// One way to silence the engine, paired with the step that undoes it. Both take the fixture, so a
// row can act on the controller or on the truck object.
struct SilenceRow {
  const char* name;
  std::function<void(Rig&)> silence;
  std::function<void(Rig&)> restore;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures;
// otherwise it would dump the struct's bytes.
void PrintTo(const SilenceRow& row, std::ostream* os) { *os << row.name; }

// Each row runs on a fresh fixture, so play counts never carry over from one row to the next.
class EngineSilenceTest : public EngineAudioTest, public ::testing::WithParamInterface<SilenceRow> {};

TEST_P(EngineSilenceTest, SilencedTheLoopStopsAndComesBackWhenRestored) {
  // The throttle stays down throughout, so the silence has to come from the row's action and not
  // from an idling engine.
  car->input = {.throttle = 1.0f};
  GetParam().silence(*this);
  world.AdvanceRealTime(1.0);
  EXPECT_EQ(Voice(), nullptr) << "nothing plays, not even at volume 0";

  GetParam().restore(*this);
  world.AdvanceFrames(1);
  ExpectVoiceFollowsTheController("restored");
  // One start while settling plus one on restoring: the loop is played anew, and a single frame is
  // enough for that.
  EXPECT_EQ(device->PlayCount("engine"), 2);
}

// The last argument turns the row's name into part of the test's name, so names must be unique and
// hold no spaces or punctuation.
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
  // The source is attached after the engine audio is already running, so the component has to take
  // it up in the middle of play.
  truck->Find("Engine")->GetComponent<EngineAudio>()->reverse.Reset(&beep);
  world.AdvanceRealTime(0.5);
  EXPECT_FALSE(device->IsClipPlaying("beep")) << "silent in forward";

  // No throttle is given, so the gear alone has to start the beeper, with the truck standing.
  car->SetGear(Gear::Reverse);
  world.AdvanceRealTime(2.0);
  ASSERT_TRUE(device->IsClipPlaying("beep"));
  EXPECT_TRUE(device->FindActive("beep")->settings.loop);
  EXPECT_EQ(device->PlayCount("beep"), 1) << "looped, not restarted";

  car->soundsEnabled = false;
  world.AdvanceFrames(1);
  EXPECT_FALSE(device->IsClipPlaying("beep"));
  car->soundsEnabled = true;
  // The gear changes before the world advances again, so no frame runs in reverse with sounds on.
  // The engine check at the end shows that sounds are back and that the gear is what keeps the
  // beeper quiet.
  car->SetGear(Gear::Forward);
  world.AdvanceRealTime(0.5);
  EXPECT_FALSE(device->IsClipPlaying("beep"));
  EXPECT_TRUE(device->IsClipPlaying("engine"));
}

// The layer mix over the rev range: which layer carries the sound where, at what pitch.
TEST(EngineAudioLayers, RevsCrossFadeTheLayersAndThrottleBringsInTheLoad) {
  constexpr float idle = 700.0f, top = 2400.0f;
  struct Row {
    const char* name;
    float rpm, throttle;
    EngineAudio::Layer loudest;
  };
  // The last row also reaches the pitch cap. The layered test below divides the idle clip's revs
  // by 700, and 2400 / 700 is about 3.43, so 3 applies.
  const Row rows[] = {
      {"idling", 700.0f, 0.0f, EngineAudio::Idle},
      {"pulling away", 1200.0f, 1.0f, EngineAudio::Low},
      {"cruising", 1400.0f, 0.3f, EngineAudio::Low},
      {"flat out", 2400.0f, 1.0f, EngineAudio::High},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto mix = EngineAudio::MixLayers(r.rpm, idle, top, r.throttle, 0.8f);
    // Idle, low and high share the engine's volume by power: the sum of their squares is its square.
    const float power = mix[0].volume * mix[0].volume + mix[1].volume * mix[1].volume + mix[2].volume * mix[2].volume;
    // The volume passed in is 0.8, and 0.8 * 0.8 = 0.64 must come out at any revs and throttle.
    // The load layer is left out of the sum because it comes on top.
    EXPECT_NEAR(power, 0.64f, 1e-4f);
    for (int i = EngineAudio::Idle; i <= EngineAudio::High; ++i)
      if (i != r.loudest) EXPECT_GT(mix[r.loudest].volume, mix[i].volume) << "layer " << i;
    // Each layer at the revs over its own recorded speed, up to three times that.
    for (int i = 0; i < EngineAudio::LayerCount; ++i)
      EXPECT_FLOAT_EQ(mix[i].pitch, std::min(r.rpm / EngineAudio::kRecordedRpm[i], 3.0f)) << "layer " << i;
  }
  // Exactly zero, not merely quiet: the layered test expects no load voice at all while idling.
  EXPECT_EQ(EngineAudio::MixLayers(700.0f, idle, top, 0.0f, 0.8f)[EngineAudio::Load].volume, 0.0f) << "no load off the throttle";
  EXPECT_GT(EngineAudio::MixLayers(2400.0f, idle, top, 1.0f, 0.8f)[EngineAudio::Load].volume,
            EngineAudio::MixLayers(900.0f, idle, top, 1.0f, 0.8f)[EngineAudio::Load].volume)
      << "the load grows with the revs";
  // At engine volume 0 every layer is silent, the load included, even at full throttle.
  for (const auto& layer : EngineAudio::MixLayers(1800.0f, idle, top, 1.0f, 0.0f)) EXPECT_EQ(layer.volume, 0.0f);
}

// The shipped engine clip has its layers beside it: they all play, follow the truck and go quiet
// with it.
class LayeredEngineTest : public test::TruckOnGround {
 public:
  LayeredEngineTest() {
    AudioService::Install(world, device);
    SceneObject& sound = truck->CreateChild("Engine");
    auto& source = sound.AddComponent<AudioSource>();
    // Only the base clip is named here; the engine audio finds the other layers itself. The
    // directory macro must be a string literal, as it is joined to the path at compile time.
    source.clip = AudioClip::FromWav("engine", RIGRUN_SOURCE_DIR "/content/sounds/engine.wav");
    sound.AddComponent<EngineAudio>();
    Settle();
  }
  const NullAudioDevice::VoiceState* Layer(const char* clip) const { return device->FindActive(clip); }
  std::shared_ptr<NullAudioDevice> device = std::make_shared<NullAudioDevice>();
};

TEST_F(LayeredEngineTest, TheLayersFollowRevsAndThrottleAndStopWithTheEngine) {
  const auto* audio = truck->Find("Engine")->GetComponent<EngineAudio>();
  // Idle is missing from the list because its clip is the one set on the source itself.
  for (auto layer : {EngineAudio::Low, EngineAudio::High, EngineAudio::Load})
    ASSERT_TRUE(audio->LayerSource(layer)) << "layer " << layer << " found beside the clip";
  ASSERT_NE(Layer("engine"), nullptr);
  EXPECT_EQ(Layer("engine_load"), nullptr) << "no load while idling";
  EXPECT_NEAR(Layer("engine")->settings.pitch, car->EngineRpm() / 700.0f, 1e-4f);
  const float idleVolume = Layer("engine")->settings.volume;

  car->input = {.throttle = 1.0f};
  world.AdvanceRealTime(6.0);
  // Above 2000 revs the high layer plays faster than recorded: 2200 revs would give a pitch of 1.1
  // in the check below.
  ASSERT_GT(car->EngineRpm(), 2000.0f);
  for (const char* clip : {"engine_high", "engine_load"}) {
    const auto* v = Layer(clip);
    ASSERT_NE(v, nullptr) << clip;
    EXPECT_TRUE(v->settings.loop) << clip;
    EXPECT_GT(v->settings.volume, idleVolume) << clip << " louder than the idle was";
  }
  EXPECT_NEAR(Layer("engine_high")->settings.pitch, car->EngineRpm() / 2000.0f, 1e-4f);
  // A faded layer may have stopped or may still play almost silently. The null test comes first so
  // that a stopped one is not dereferenced.
  EXPECT_TRUE(Layer("engine") == nullptr || Layer("engine")->settings.volume < 0.05f) << "idle faded out";
  EXPECT_EQ(device->PlayCount("engine_high"), 1) << "one loop all along";

  // The engine is cut at full throttle, so the layers have to stop within one frame although the
  // input still asks for power.
  car->KillEngine();
  world.AdvanceFrames(1);
  for (const char* clip : {"engine", "engine_low", "engine_high", "engine_load"}) EXPECT_EQ(Layer(clip), nullptr) << clip;
}

}  // namespace
}  // namespace rr
