// The numbers of a level run that designers tune: stars, rewards, coins, the timer alert, fuel,
// the parking bar and the win effect. The defaults are the game's; content/settings/tuning.json
// may change any of them (the content loader reads and checks it), and the gameplay scene hands
// them to the level controller.
#pragma once

#include "platform/render/ParticleEffect.h"
#include "progress/LevelType.h"

namespace rr {

// What differs between the modes.
struct ModeTuning {
  // Stars by the percent of the level time still left at the finish: three at least this much...
  float threeStarPercent = 50.0f;
  // ... two at least this much, one otherwise.
  float twoStarPercent = 40.0f;
  // The reward of level N is N times this, plus a random bonus per star.
  int rewardPerLevel = 150;
  // The bonus per star is drawn from bonusMin to bonusMax - 1.
  int bonusMin = 10;
  int bonusMax = 50;
};

struct RunTuning {
  ModeTuning easy{50.0f, 40.0f, 100, 10, 50};
  ModeTuning hard;
  ModeTuning free;
  // Coins one coin on the route is worth.
  int coinValue = 10;
  // The alert sounds in the last this many seconds of the level timer.
  float timerAlertSeconds = 20.0f;
  // A fuel station: the gauge rises by this step every interval (real seconds).
  float fuelFillStep = 0.009f;
  float fuelFillInterval = 0.02f;
  // A fuel delivery: the hoses flow this long, then the run goes on after the second wait.
  float deliverySeconds = 6.0f;
  float deliveryEndSeconds = 2.5f;
  // The parking bar fills by this much every frame the truck stands straight on a zone.
  float parkingFillStep = 0.02f;
  // The bay assist (a setting, on unless the player turns it off): while the player drives at a
  // parking bay ahead, the rig may carry at most bayAssistParkKmh at the bay and gains
  // bayAssistDecel (m/s^2) of allowed speed per metre-distance back from it, out to bayAssistReach.
  float bayAssistParkKmh = 12.0f;
  float bayAssistDecel = 1.6f;
  float bayAssistReach = 70.0f;
  // The burst at the finish.
  ParticleSettings winParticles = DefaultWinParticles();

  const ModeTuning& For(LevelType type) const {
    return type == LevelType::EASY ? easy : type == LevelType::HARD ? hard : free;
  }

  static ParticleSettings DefaultWinParticles() {
    ParticleSettings p;
    p.loop = false;
    p.burst = 160;
    p.ratePerSecond = 60.0f;
    p.duration = 2.0f;
    p.lifetime = 2.2f;
    p.startSpeed = 11.0f;
    p.speedSpread = 4.0f;
    p.coneAngle = 40.0f;
    p.gravity = {0.0f, -7.0f, 0.0f};
    p.startSize = 0.35f;
    p.endSize = 0.1f;
    p.unscaledTime = true;  // the finish stops the game; the celebration goes on
    p.palette = {Color::Rgb(0xffd60a), Color::Rgb(0xff375f), Color::Rgb(0x30d158), Color::Rgb(0x0a84ff),
                 Color::Rgb(0xbf5af2)};
    return p;
  }
};

}  // namespace rr
