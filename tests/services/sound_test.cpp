// The sound and music managers: saved volumes, effects by kind from the table, and one instance
// of each for the whole run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/StoreService.h"
#include "services/ZorMusicManager.h"
#include "services/ZorSoundManager.h"

namespace rr {
namespace {

// Drives the sound and music managers inside a World whose store lives in memory and whose audio
// device records voices without making sound. The fixture installs both services before a test
// creates a manager, because the managers are expected to show the saved volume as soon as they
// exist. Results are then read in three places: the saved values in the store, the volume and
// pitch on a manager's audio source, and the device's history and active voices. The closing tests
// follow the static Instance handles across scene loads and past the end of a World.
AudioClipRef Clip(const std::string& name, float length = 1.0f) { return std::make_shared<AudioClip>(name, "", length); }

class SoundServices : public ::testing::Test {
 protected:
  SoundServices() {
    StoreService::Install(world, store);
    AudioService::Install(world, device);
    // Both scenes build nothing, so what exists after a load either survived it or was made by the
    // test.
    world.RegisterScene("MainMenu", [](World&) {});
    world.RegisterScene("GamePlay", [](World&) {});
  }

  ZorSoundManager& MakeSoundManager(std::vector<ZorSound> table = {}) {
    SceneObject& o = world.CreateObject("Sound Manager");
    auto& m = o.AddComponent<ZorSoundManager>();
    // The table is filled after AddComponent returns, so the manager cannot rely on its entries
    // while it is being added.
    m.sounds = std::move(table);
    return m;
  }
  ZorMusicManager& MakeMusicManager() {
    SceneObject& o = world.CreateObject("Music Manager");
    // As built in a scene: the music source exists before the manager takes it.
    o.SetActive(false);
    auto& source = o.AddComponent<AudioSource>();
    source.clip = Clip("music", 4.0f);
    source.loop = true;
    source.playOnActivate = true;
    auto& m = o.AddComponent<ZorMusicManager>();
    // Activation comes last so that playOnActivate finds the clip set and the manager already on
    // the object.
    o.SetActive(true);
    return m;
  }

  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
  std::shared_ptr<NullAudioDevice> device = std::make_shared<NullAudioDevice>();
  // Declared after the store and the device, so it is destroyed before the fixture lets go of
  // them.
  World world;
};

TEST_F(SoundServices, VolumesDefaultToFullAndClampWhenWritten) {
  ZorSoundManager& sound = MakeSoundManager();
  ZorMusicManager& music = MakeMusicManager();
  EXPECT_EQ(sound.SOUND_VOLUME(), 1.0f);
  EXPECT_EQ(music.MUSIC_VOLUME(), 1.0f);
  EXPECT_TRUE(sound.IsSoundEnabled());
  EXPECT_TRUE(music.IsMusicEnabled());

  struct Volume {
    const char* name;
    const char* key;
    // The two managers name their methods differently; these wrappers let one table of rows run
    // against both.
    std::function<void(float)> set;
    std::function<float()> get;
    std::function<bool()> enabled;
    AudioSource* source;
  };
  const Volume volumes[] = {
      {"sound", "SOUND_VOLUME", [&](float v) { sound.SetSOUND_VOLUME(v); }, [&] { return sound.SOUND_VOLUME(); },
       [&] { return sound.IsSoundEnabled(); }, sound.audioSource.Get()},
      {"music", "MUSIC_VOLUME", [&](float v) { music.SetMUSIC_VOLUME(v); }, [&] { return music.MUSIC_VOLUME(); },
       [&] { return music.IsMusicEnabled(); }, music.audioSource.Get()},
  };
  struct Row {
    float written;
    float stored;
    bool enabled;
  };
  // Values outside 0 to 1 land on the nearer bound, so 1.7 is stored as 1 and -0.5 as 0. NaN
  // compares false with both bounds and could slip through a plain clamp, so its row demands 0 and
  // disabled.
  const Row rows[] = {{1.7f, 1.0f, true},  {-0.5f, 0.0f, false}, {0.4f, 0.4f, true},
                      {0.0f, 0.0f, false}, {1.0f, 1.0f, true},   {std::numeric_limits<float>::quiet_NaN(), 0.0f, false}};
  for (const Volume& v : volumes) {
    ASSERT_NE(v.source, nullptr);
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << v.name << " written " << r.written);
      v.set(r.written);
      // The fallback of -1 lies outside the volume range, so a key that was not written cannot
      // pass for a stored 0.
      EXPECT_EQ(store->GetFloat(v.key, -1.0f), r.stored);
      EXPECT_EQ(v.get(), r.stored);
      EXPECT_EQ(v.enabled(), r.enabled);
      EXPECT_EQ(v.source->volume, r.stored);  // applied at once
    }
  }
}

TEST_F(SoundServices, SwitchingOnGivesFullVolumeAndOffGivesNone) {
  ZorSoundManager& sound = MakeSoundManager();
  ZorMusicManager& music = MakeMusicManager();
  // Written straight to the store after both managers exist, bypassing their setters.
  store->SetFloat("SOUND_VOLUME", 0.4f);
  store->SetFloat("MUSIC_VOLUME", 0.4f);
  // Read from the store on every query: nothing is cached.
  EXPECT_TRUE(sound.IsSoundEnabled());
  EXPECT_EQ(music.MUSIC_VOLUME(), 0.4f);

  // Switching on from 0.4 must give 1, not bring back the earlier volume.
  sound.SetSound(true);
  music.SetMusic(true);
  EXPECT_EQ(store->GetFloat("SOUND_VOLUME"), 1.0f);
  EXPECT_EQ(store->GetFloat("MUSIC_VOLUME"), 1.0f);
  sound.SetSound(false);
  music.SetMusic(false);
  EXPECT_EQ(store->GetFloat("SOUND_VOLUME", -1.0f), 0.0f);
  EXPECT_EQ(store->GetFloat("MUSIC_VOLUME", -1.0f), 0.0f);
  EXPECT_FALSE(sound.IsSoundEnabled());
  EXPECT_FALSE(music.IsMusicEnabled());
  EXPECT_EQ(sound.audioSource->volume, 0.0f);
  EXPECT_EQ(music.audioSource->volume, 0.0f);
  // The music source's voice follows its volume.
  world.AdvanceFrames(1);
  // A volume of 0 mutes the track without stopping it: the voice must still be active. The
  // assertion also guards the dereference that follows.
  ASSERT_TRUE(device->IsClipPlaying("music"));
  EXPECT_EQ(device->FindActive("music")->settings.volume, 0.0f);
}

TEST_F(SoundServices, ManagersTakeTheSavedVolumeWhenCreated) {
  store->SetFloat("SOUND_VOLUME", 0.25f);
  store->SetFloat("MUSIC_VOLUME", 0.5f);
  EXPECT_EQ(MakeSoundManager().audioSource->volume, 0.25f);
  ZorMusicManager& music = MakeMusicManager();
  EXPECT_EQ(music.audioSource->volume, 0.5f);
  ASSERT_TRUE(device->IsClipPlaying("music"));
  // No frame has run since the manager was made, so the voice has the saved volume from the start.
  EXPECT_EQ(device->FindActive("music")->settings.volume, 0.5f);
}

TEST_F(SoundServices, PlayFindsTheFirstEntryOfTheKindAndPlaysItOverTheOthers) {
  store->SetFloat("SOUND_VOLUME", 0.5f);
  ZorSoundManager& sound = MakeSoundManager({
      {{Clip("win", 3.0f)}, SoundType::Win, 1.0f, 1.0f},
      {{Clip("click", 0.2f)}, SoundType::BUTTON, 0.8f, 1.25f},
      {{Clip("second click")}, SoundType::BUTTON, 1.0f, 1.0f},  // shadowed by the first
  });

  sound.Play(SoundType::Win);
  // The int overload must reach the same entry as the enum one.
  sound.Play(static_cast<int>(SoundType::BUTTON));
  sound.Play(SoundType::BUTTON);
  // One win and two clicks. The test advances no time, so even the 0.2 second click still counts
  // as active below.
  ASSERT_EQ(device->History().size(), 3u);
  EXPECT_EQ(device->PlayCount("click"), 2);
  EXPECT_EQ(device->PlayCount("second click"), 0);
  // Heard at the saved volume times the entry's volume; the source takes the entry's pitch.
  EXPECT_FLOAT_EQ(device->History()[1].settings.volume, 0.5f * 0.8f);
  EXPECT_FLOAT_EQ(sound.audioSource->pitch, 1.25f);
  EXPECT_EQ(device->ActiveVoices().size(), 3u);  // effects overlap
  // ...and the pitch bends the win music that is still playing.
  EXPECT_FLOAT_EQ(device->FindActive("win")->settings.pitch, 1.25f);

  // No entry: nothing plays, nothing stops.
  sound.Play(0);
  sound.Play(SoundType::Rewarded);
  sound.Play(99);
  // Stopping a kind that has no entry must leave the source alone, unlike the Stop of Win further
  // down.
  sound.Stop(static_cast<int>(SoundType::Rewarded));
  EXPECT_EQ(device->History().size(), 3u);
  EXPECT_EQ(device->ActiveVoices().size(), 3u);

  // Stopping Win silences the whole source, the button clicks with it.
  sound.Stop(SoundType::Win);
  EXPECT_TRUE(device->ActiveVoices().empty());
  // A kind missing from the table is passed over without a log line, whereas an entry with no
  // clips is reported.
  EXPECT_EQ(world.log.Lines().size(), 0u);
}

TEST_F(SoundServices, EachPlayPicksOneOfTheClipsAtRandom) {
  ZorSoundManager& sound = MakeSoundManager({
      {{Clip("coin a"), Clip("coin b"), Clip("coin c")}, SoundType::Coins, 1.0f, 1.0f},
      {{Clip("star")}, SoundType::Star, 1.0f, 1.0f},
  });
  // An even pick gives each coin clip about 100 of the 300 plays with a standard deviation near 8,
  // so the floor of 60 is almost five deviations away and a chance failure is very unlikely.
  for (int i = 0; i < 300; ++i) {
    sound.Play(SoundType::Coins);
    sound.Play(SoundType::Star);
  }
  EXPECT_EQ(device->PlayCount("star"), 300);
  for (const char* name : {"coin a", "coin b", "coin c"}) EXPECT_GT(device->PlayCount(name), 60) << name;
  // The sum shows that a play starts exactly one clip of its entry, not several.
  EXPECT_EQ(device->PlayCount("coin a") + device->PlayCount("coin b") + device->PlayCount("coin c"), 300);
}

TEST_F(SoundServices, AnEntryWithoutClipsPlaysNothingAndIsReportedOnce) {
  // The entry's pitch of 2 is there to be ignored: the source must still read 1 afterwards, so an
  // entry without clips leaves it untouched.
  ZorSoundManager& sound = MakeSoundManager({{{}, SoundType::Fail, 1.0f, 2.0f}});
  sound.Play(SoundType::Fail);
  sound.Play(SoundType::Fail);
  EXPECT_TRUE(device->History().empty());
  EXPECT_EQ(sound.audioSource->pitch, 1.0f);
  EXPECT_EQ(world.log.Count("Sound Fail has no clips to play"), 1);
}

TEST_F(SoundServices, OneInstanceOfEachLivesAcrossSceneLoads) {
  ZorSoundManager& sound = MakeSoundManager({{{Clip("click")}, SoundType::BUTTON, 1.0f, 1.0f}});
  ZorMusicManager& music = MakeMusicManager();
  EXPECT_EQ(ZorSoundManager::Instance.Get(), &sound);
  EXPECT_EQ(ZorMusicManager::Instance.Get(), &music);
  ASSERT_TRUE(device->IsClipPlaying("music"));
  // The voice id is kept because the copy made below has a clip with the same name, so the name
  // alone could not tell the two tracks apart.
  const AudioVoice track = device->FindActive("music")->id;

  world.LoadScene("GamePlay");
  // A copy that the new scene brings along removes itself.
  Ref<ZorSoundManager> copy = &MakeSoundManager();
  Ref<ZorMusicManager> musicCopy = &MakeMusicManager();
  world.AdvanceFrames(1);
  EXPECT_FALSE(copy);  // destroyed (and freed): the Ref reads none
  EXPECT_FALSE(musicCopy);
  world.LoadScene("MainMenu");
  world.AdvanceFrames(1);

  // Removing the copies must not clear or replace the handle to the first instance.
  EXPECT_EQ(ZorSoundManager::Instance.Get(), &sound);
  EXPECT_EQ(ZorMusicManager::Instance.Get(), &music);
  // The music went on through both loads: the same voice, never restarted.
  ASSERT_EQ(device->ActiveVoices().size(), 1u);
  EXPECT_EQ(device->ActiveVoices()[0].id, track);
  // The surviving manager still has its table, so the click can be found after two loads.
  ZorSoundManager::Instance->Play(SoundType::BUTTON);
  EXPECT_EQ(device->PlayCount("click"), 1);
}

// A plain TEST with its World in an inner block, because the fixture's World would outlive the
// test body.
TEST(SoundServicesLifetime, InstanceReadsNoneOnceItsWorldIsGone) {
  {
    World world;
    world.CreateObject("Sound Manager").AddComponent<ZorSoundManager>();
    world.CreateObject("Music Manager").AddComponent<ZorMusicManager>();
    EXPECT_TRUE(ZorSoundManager::Instance);
    EXPECT_TRUE(ZorMusicManager::Instance);
  }
  // Instance is static and outlasts the World, so it must read empty here instead of pointing at a
  // destroyed manager.
  EXPECT_FALSE(ZorSoundManager::Instance);
  EXPECT_FALSE(ZorMusicManager::Instance);
}

}  // namespace
}  // namespace rr
