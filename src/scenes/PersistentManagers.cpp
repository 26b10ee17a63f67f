#include "scenes/PersistentManagers.h"

#include "ads/AttPermissionRequest.h"
#include "ads/ZorAdsManager.h"
#include "ads/ZorNovaAdsImplementation.h"
#include "content/GameContent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "progress/AppDataManager.h"
#include "progress/LevelsManager.h"
#include "progress/VehiclesManager.h"
#include "run/ZorAnalyticsManager.h"
#include "services/ZorMusicManager.h"
#include "services/ZorQualityLevelController.h"
#include "services/ZorSoundManager.h"
#include "ui/screens/AdPlayerOverlay.h"
#include "ui/screens/ZorRateManager.h"

namespace rr {

void PersistentManagers::Build(World& world, const GameContent& content) {
  // One object each: a duplicate removes its own object and must not take a first one with it.
  world.CreateObject("AppDataManager").AddComponent<AppDataManager>();
  auto& levels = world.CreateObject("LevelsManager").AddComponent<LevelsManager>();
  content.levels.ApplyTo(levels);
  auto& vehicles = world.CreateObject("VehiclesManager").AddComponent<VehiclesManager>();
  content.vehicles.ApplyTo(vehicles);
  world.CreateObject("ZorAnalyticsManager").AddComponent<ZorAnalyticsManager>();
  world.CreateObject("ZorRateManager").AddComponent<ZorRateManager>().appIdentifier = content.settings.appIdentifier;

  // The sound manager takes (or adds) the audio source of its own object when it is created.
  world.CreateObject("ZorSoundManager").AddComponent<ZorSoundManager>().sounds = content.soundTable;

  // The music goes on from the first scene; a second track would start before its manager could
  // remove itself, so a later scene brings none.
  if (!ZorMusicManager::Instance) {
    SceneObject& music = world.CreateObject("ZorMusicManager");
    auto& track = music.AddComponent<AudioSource>();
    track.clip = content.music;
    track.loop = true;
    track.playOnActivate = true;
    music.AddComponent<ZorMusicManager>();
  }

  // The ads manager with its network adapter on the same object; the start-up component runs once
  // per run of the app, after the manager has registered.
  const bool adsStarted = static_cast<bool>(ZorAdsManager::Instance);
  SceneObject& ads = world.CreateObject("ZorAdsManager");
  ads.AddComponent<ZorAdsManager>().enableEditorTesting = content.ads.enableEditorTesting;
  auto& nova = ads.AddComponent<ZorNovaAdsImplementation>();
  nova.ANDROIDID = content.settings.adAndroidGameId;
  nova.IOSID = content.settings.adIosGameId;
  nova.androidRewardedPlacementString = content.settings.adAndroidRewardedPlacement;
  nova.iOSRewardedPlacementString = content.settings.adIosRewardedPlacement;
  nova.TEST_MODE = content.ads.testMode;
  nova.loadTimeoutSeconds = content.ads.loadTimeoutSeconds;
  // The player that shows the house SDK's promos over every screen.
  AdPlayerOverlay::Build(world);
  if (!adsStarted) world.CreateObject("AttPermissionRequest").AddComponent<AttPermissionRequest>();

  world.CreateObject("ZorQualityLevelController").AddComponent<ZorQualityLevelController>();
}

}  // namespace rr
