#include "scenes/PersistentManagers.h"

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

namespace rr {

void PersistentManagers::Build(World& world, const GameContent& content) {
  // One object each: a duplicate removes its own object and must not take a first one with it.
  world.CreateObject("AppDataManager").AddComponent<AppDataManager>();
  auto& levels = world.CreateObject("LevelsManager").AddComponent<LevelsManager>();
  content.levels.ApplyTo(levels);
  auto& vehicles = world.CreateObject("VehiclesManager").AddComponent<VehiclesManager>();
  content.vehicles.ApplyTo(vehicles);
  world.CreateObject("ZorAnalyticsManager").AddComponent<ZorAnalyticsManager>();

  // The sound manager takes (or adds) the audio source of its own object when it is created.
  world.CreateObject("ZorSoundManager").AddComponent<ZorSoundManager>().sounds = content.soundTable;

  SceneObject& music = world.CreateObject("ZorMusicManager");
  auto& track = music.AddComponent<AudioSource>();
  track.clip = content.music;
  track.loop = true;
  track.playOnActivate = true;
  music.AddComponent<ZorMusicManager>();
  world.CreateObject("ZorQualityLevelController").AddComponent<ZorQualityLevelController>();
}

}  // namespace rr
