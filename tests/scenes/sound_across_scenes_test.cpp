// Sound and music across the game's scenes: one music track plays on through scene loads at the
// saved volume, and the gameplay scene's events play their effects at the saved effect volume.
#include <string>

#include "platform/audio/AudioSource.h"
#include "scenes/GamePlayFixture.h"
#include "services/ZorMusicManager.h"
#include "services/ZorSceneLoader.h"
#include "services/ZorSoundManager.h"
#include "services/ZorVibrationsManager.h"

namespace rr::test {
namespace {

// Loads scenes through the loader and checks what survives: the music manager must be the same
// object, still playing its one track, while haptics and effects must obey the saved settings.
// Volumes are stored before Start, because the managers are expected to have them once the scene
// is up. Play counts start at zero in each test, so absolute numbers can be compared.
class SoundAcrossScenes : public GamePlayFixture {};

TEST_F(SoundAcrossScenes, TheMusicStartsOnceAndGoesOnThroughEveryLoad) {
  store->SetFloat("MUSIC_VOLUME", 0.3f);
  Start();
  ZorMusicManager* music = ZorMusicManager::Instance.Get();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(Plays("music"), 1);
  // Goes to the menu, back to the game, and then from the game into itself, so a reload of the
  // same scene is covered too.
  for (const char* scene : {"MainMenu", "GamePlay", "GamePlay"}) {
    SCOPED_TRACE(scene);
    ZorSceneLoader::Instance->LoadScene(scene);
    world.AdvanceRealTime(2.2);
    EXPECT_EQ(world.ActiveScene(), scene);
    EXPECT_EQ(ZorMusicManager::Instance.Get(), music);
    EXPECT_EQ(Plays("music"), 1) << "the track is not restarted, nor doubled by the next scene's copy";
    EXPECT_TRUE(music->audioSource->IsPlaying());
    EXPECT_FLOAT_EQ(music->audioSource->volume, 0.3f);
  }
}

TEST_F(SoundAcrossScenes, EachSceneHasAHapticsManagerThatHonoursTheSwitch) {
  Start();
  ZorVibrationsManager* first = ZorVibrationsManager::Instance.Get();
  ASSERT_NE(first, nullptr);
  ZorSceneLoader::Instance->LoadScene("MainMenu");
  world.AdvanceRealTime(2.2);
  ASSERT_TRUE(ZorVibrationsManager::Instance) << "the menu holds its own";
  // Switched off while the manager already exists, so its next pulse has to respect the new value.
  store->SetInt("IsVibrationEnabled", 0);
  // Counts pulses of every kind, so a different one slipping through would show as well.
  const size_t pulses = haptics->Pulses().size();
  ZorVibrationsManager::Instance->MediumImpact();
  EXPECT_EQ(haptics->Pulses().size(), pulses);
}

TEST_F(SoundAcrossScenes, EffectsPlayAtTheSavedVolume) {
  store->SetFloat("SOUND_VOLUME", 0.25f);
  Start();
  ZorSoundManager* sounds = ZorSoundManager::Instance.Get();
  ASSERT_NE(sounds, nullptr);
  EXPECT_FLOAT_EQ(sounds->audioSource->volume, 0.25f);
  ASSERT_TRUE(Tap("GameplayHUD/Pause"));
  EXPECT_EQ(Plays("button"), 1);
}

}  // namespace
}  // namespace rr::test
