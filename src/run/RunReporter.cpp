/*
 * Compares the running level with values remembered from the previous frame and turns the
 * differences into lines. Say stamps each line with real time, hands it to the sink and stores it.
 * When the GameManager changes, ResetRun puts the remembered values back to their starting state
 * before the comparisons, so a new run is not measured against the old one.
 */
#include "run/RunReporter.h"

#include <cstdio>

#include "platform/core/World.h"
#include "platform/vehicle/CarController.h"
#include "progress/Level.h"
#include "run/GameManager.h"
#include "run/LevelHandler.h"
#include "run/RunScreens.h"

namespace rr {

void RunReporter::Say(std::string line) {
  char stamp[32];
  // Right-aligned in seven characters: 3.5 seconds gives "[   3.50s] ".
  std::snprintf(stamp, sizeof stamp, "[%7.2fs] ", GetWorld().time.realTime);
  line = stamp + line;
  if (sink) sink(line);
  // The move comes last because it gives up the text; a sink that reads Lines() therefore does not
  // find the current line there yet.
  lines.push_back(std::move(line));
}

void RunReporter::ResetRun() {
  // No route index is -1, so the first look at a route registers as a change.
  lastPoint = -1;
  coupled = false;
  cargoShown = true;
  fuelPanelShown = fuelTankShown = false;
  lastCoins = 0;
  complete = failed = rewardTold = false;
  finished = won = false;
}

void RunReporter::OnLateFrame() {
  GameManager* game = GameManager::Instance.Get();
  LevelHandler* route = LevelHandler::Instance.Get();
  if (!game) return;
  // A Restart or a Next builds a new run: its events start afresh, the lines so far stay.
  if (watched.Get() != game) {
    // The first run is not announced. The count of runs covers a later one whose previous manager
    // can no longer be reached through watched.
    if (watched.Get() || runs > 0) Say("run started");
    ResetRun();
    watched = game;
    ++runs;
  }

  // When the index goes from 1 to 2 on a route of 4, this tells "point 1 reached" and "next point
  // 2 of 4". The printed number is one-based, so the instruction comes from entry 1.
  if (route && route->CurrentPointIndex() != lastPoint) {
    const int index = route->CurrentPointIndex();
    if (lastPoint >= 1) Say("point " + std::to_string(lastPoint) + " reached");
    if (index >= 1 && index <= route->totalPathNumber) {
      const size_t i = static_cast<size_t>(index - 1);
      Say("next point " + std::to_string(index) + " of " + std::to_string(route->totalPathNumber) +
          (i < route->instructionText.size() ? ": " + route->instructionText[i] : ""));
    }
    lastPoint = index;
  }
  if (CarController* car = game->Car(); car && (car->CoupledTrailer() != nullptr) != coupled) {
    coupled = !coupled;
    Say(coupled ? "trailer coupled" : "trailer uncoupled");
  }
  if (route) {
    if (SceneObject* cargo = route->loadedObject.Get()) {
      const bool shown = cargo->ActiveInHierarchy();
      // Only the change from shown to hidden is told; cargo that appears again just updates the
      // memory.
      if (cargoShown && !shown) Say("cargo loaded");
      cargoShown = shown;
    }
  }
  // The game's own flags, not what is visible: a pause hides the HUD with its panels mid-fill.
  if (SceneObject* panel = game->fuelPanel.Get(); panel && panel->ActiveSelf() != fuelPanelShown) {
    fuelPanelShown = !fuelPanelShown;
    Say(fuelPanelShown ? "fuel station: buying fuel" : "fuel station: tank full");
  }
  if (auto* tank = game->fuelTankPanel.Get()) {
    const bool shown = tank->Object().ActiveSelf();
    if (shown && !fuelTankShown) Say("fuel delivery started");
    if (!shown && fuelTankShown) Say("fuel delivered");
    fuelTankShown = shown;
  }
  if (game->collectedCoin != lastCoins) {
    lastCoins = game->collectedCoin;
    Say("coin picked: " + std::to_string(lastCoins) + " collected");
  }
  if (game->isLevelFailed && !failed) {
    failed = true;
    Say("level failed" + (game->failReason.empty() ? std::string() : ": " + game->failReason) + ", time left " +
        GameManager::FormatToTimeString(game->timer));
    finished = true;
  }
  // A revive clears the level's flag, and following it here lets a second failure in the same run
  // be told.
  if (!game->isLevelFailed) failed = false;
  if (game->isLevelComplete && !complete) {
    complete = true;
    Say("level complete: " + std::to_string(game->AchievedStars()) + " stars, time left " +
        GameManager::FormatToTimeString(game->timer));
  }
  // Checked every frame until the win screen has a result, since stars and coin reward are read
  // from there. Without a screen layer, finished and won stay false on a completed level.
  if (complete && !rewardTold) {
    const RunScreens* screens = RunScreens::Of(GetWorld());
    if (auto win = screens ? screens->ShownWin() : std::nullopt) {
      rewardTold = true;
      Say("win: " + std::to_string(win->stars) + " stars, coin reward " + std::to_string(win->coins) +
          ", time left " + GameManager::FormatToTimeString(win->levelTime));
      finished = won = true;
    }
  }
}

}  // namespace rr
