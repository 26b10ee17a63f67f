// Audio sources on the headless device: what plays, for how long, at which volume and pitch, and
// what stops, holds or silences it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/World.h"

namespace rr {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() { AudioService::Install(world, device); }

  AudioSource& MakeSource(const char* name = "Source") {
    return world.CreateObject(name).AddComponent<AudioSource>();
  }

  World world;
  std::shared_ptr<NullAudioDevice> device = std::make_shared<NullAudioDevice>();
  // The clips are built from a name and a length in seconds instead of a WAV file. The times in
  // the tests follow from these lengths.
  AudioClipRef horn = std::make_shared<AudioClip>("horn", "", 1.0f);
  AudioClipRef click = std::make_shared<AudioClip>("click", "", 0.2f);
  AudioClipRef engine = std::make_shared<AudioClip>("engine", "", 0.5f);
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthScaledByPitchOrLoops) {
  struct Row {
    float pitch;
    bool loop;
    double stillPlayingAt;  // seconds of real time
    double endedBy;  // < 0: never ends
  };
  // Playing time is length divided by pitch. The 1 second horn ends at 0.5 seconds with pitch 2
  // and at 2.0 with pitch 0.5, and each row checks 0.1 seconds to either side.
  const Row rows[] = {{1.0f, false, 0.9, 1.1}, {2.0f, false, 0.4, 0.6}, {0.5f, false, 1.9, 2.1}, {1.0f, true, 5.0, -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "pitch " << r.pitch << (r.loop ? " loop" : ""));
    AudioSource& source = MakeSource();
    source.clip = horn;
    source.pitch = r.pitch;
    source.loop = r.loop;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    world.AdvanceRealTime(r.stillPlayingAt);
    EXPECT_TRUE(source.IsPlaying());
    if (r.endedBy > 0) {
      // The clock has already moved to the first check, so only the difference is added.
      world.AdvanceRealTime(r.endedBy - r.stillPlayingAt);
      EXPECT_FALSE(source.IsPlaying());
      EXPECT_FALSE(device->IsClipPlaying("horn"));
    }
    // Needed for the looping row, which never ends by itself and would keep a horn voice active.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
  }
  // One start per row: looping does not count as playing again.
  EXPECT_EQ(device->PlayCount("horn"), 4);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowTheSourcesVolumeAndPitch) {
  AudioSource& source = MakeSource();
  source.clip = engine;
  source.loop = true;
  source.volume = 0.5f;
  source.Play();
  source.PlayOneShot(click, 0.8f);
  source.PlayOneShot(click, 0.8f);
  ASSERT_EQ(device->ActiveVoices().size(), 3u);
  EXPECT_FLOAT_EQ(device->FindActive("engine")->settings.volume, 0.5f);
  // A one-shot sounds at the source's volume times its own scale, 0.5 * 0.8 = 0.4. The scale is
  // kept, so raising the source to 1.0 below gives 0.8.
  EXPECT_FLOAT_EQ(device->FindActive("click")->settings.volume, 0.4f);
  EXPECT_TRUE(device->FindActive("engine")->settings.loop);
  EXPECT_FALSE(device->FindActive("click")->settings.loop);

  // A change of the source reaches what already plays within the frame.
  source.volume = 1.0f;
  source.pitch = 1.5f;
  // Changed fields reach the device when a frame runs, not on assignment. The short clicks must
  // still be sounding afterwards, as the voice count further down includes them.
  world.AdvanceFrames(1);
  for (const auto& v : device->ActiveVoices()) {
    EXPECT_FLOAT_EQ(v.settings.pitch, 1.5f) << v.clip->Name();
    EXPECT_FLOAT_EQ(v.settings.volume, v.clip == click ? 0.8f : 1.0f) << v.clip->Name();
  }

  // Play restarts the clip and leaves the one-shots; Stop silences everything.
  source.Play();
  EXPECT_EQ(device->PlayCount("engine"), 2);
  // The restarted engine and two clicks. A fourth voice would mean Play had left the old engine
  // voice running.
  EXPECT_EQ(device->ActiveVoices().size(), 3u);
  source.Stop();
  EXPECT_TRUE(device->ActiveVoices().empty());
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ActivationPlaysAndDeactivationStops) {
  SceneObject& sounds = world.CreateObject("All Audio Sources");
  // Hidden before the sources are added, so that playOnActivate has a later activation to respond
  // to.
  sounds.SetActive(false);
  auto& engineSource = sounds.AddComponent<AudioSource>();
  engineSource.clip = engine;
  engineSource.loop = true;
  engineSource.playOnActivate = true;
  auto& beep = sounds.AddComponent<AudioSource>();
  beep.clip = click;

  beep.Play();  // the object is hidden: nothing sounds
  beep.PlayOneShot(click);
  EXPECT_TRUE(device->History().empty());

  sounds.SetActive(true);
  EXPECT_TRUE(engineSource.IsPlaying());
  // The Play made while hidden is dropped, not kept until the object is shown.
  EXPECT_FALSE(beep.IsPlaying());
  beep.Play();
  sounds.SetActive(false);
  EXPECT_FALSE(engineSource.IsPlaying());
  EXPECT_TRUE(device->ActiveVoices().empty());
  sounds.SetActive(true);
  // One engine start for each of the two activations. The click count stays at 1 because the calls
  // on the hidden object never reached the device, and a source without playOnActivate is not
  // resumed when its object is shown again.
  EXPECT_EQ(device->PlayCount("engine"), 2);
  EXPECT_EQ(device->PlayCount("click"), 1);

  world.Destroy(sounds);
  // The engine is sounding again at this point, so the empty voice list below shows that
  // destroying the object silences it.
  world.FlushDestroys();
  EXPECT_TRUE(device->ActiveVoices().empty());
}

TEST_F(AudioSourceTest, PauseHoldsTheSourceAndTheGlobalPauseHoldsEverything) {
  AudioSource& source = MakeSource();
  source.clip = horn;
  source.Play();
  world.AdvanceRealTime(0.5);

  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  world.AdvanceRealTime(3.0);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  // Makes 0.9 seconds played out of 1.0, since the 3 seconds on hold do not count.
  world.AdvanceRealTime(0.4);
  EXPECT_TRUE(source.IsPlaying());  // half a second was left when it was paused

  AudioListener::SetPaused(world, true);
  EXPECT_TRUE(AudioListener::IsPaused(world));
  world.AdvanceRealTime(3.0);
  // Unlike the source's own Pause, the global one leaves IsPlaying true.
  EXPECT_TRUE(source.IsPlaying());  // held, not stopped
  AudioListener::SetPaused(world, false);
  // Only 0.1 seconds of the horn was left before the global pause, so this runs past its end.
  world.AdvanceRealTime(0.2);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(AudioListener::IsPaused(world));
}

TEST(AudioSourceWithoutDevice, StaysSilentAndDoesNotFail) {
  // AudioService is not installed in this world, so the calls below have no device to reach.
  World world;
  auto& source = world.CreateObject("Source").AddComponent<AudioSource>();
  source.clip = std::make_shared<AudioClip>("horn", "", 1.0f);
  source.Play();
  source.PlayOneShot(source.clip);
  EXPECT_FALSE(source.IsPlaying());
  AudioListener::SetPaused(world, true);
  // With no device there is nothing to hold, so the pause request leaves no state behind.
  EXPECT_FALSE(AudioListener::IsPaused(world));
  world.AdvanceFrames(2);
  source.Stop();
}

}  // namespace
}  // namespace rr
