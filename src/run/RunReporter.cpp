// The run's events gathered as they come and told as lines in the late frame.
#include "run/RunReporter.h"

#include <cstdio>

#include "platform/core/World.h"
#include "platform/vehicle/CarController.h"
#include "progress/Level.h"
#include "run/GameManager.h"
#include "run/LevelHandler.h"

namespace rr {

// Puts the world's real time in front of the line, so 3.5 seconds gives "[   3.50s] ". The sink is
// called before the line is moved into the list, as afterwards it would be empty.
void RunReporter::Say(std::string line) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%7.2fs] ", GetWorld().time.realTime);
  line = stamp + line;
  if (sink) sink(line);
  lines.push_back(std::move(line));
}

void RunReporter::OnCreate() {
  events = RunEvents::Listen(GetWorld(), [this](const RunEvents::Event& event) { Heard(event); });
}

void RunReporter::Follow(GameManager* game) {
  // A Restart or a Next builds a new run: its events start afresh, the lines so far stay.
  if (!game || watched.Get() == game) return;
  // The first controller followed gets no "run started" line. The count of runs covers a restart
  // where the old controller is already gone and its reference reads null.
  if (watched.Get() || runs > 0) Say("run started");
  // The reset also drops the told flags and sets lastPoint back to -1, so the new run's first
  // point is announced again.
  run = {};
  finished = won = false;
  watched = game;
  ++runs;
}

void RunReporter::Heard(const RunEvents::Event& event) {
  GameManager* game = GameManager::Instance.Get();
  // Switching to a new controller has to come before the event is recorded; otherwise the next
  // late frame would do it and wipe the event along with the old run.
  Follow(game);
  using Kind = RunEvents::Kind;
  if (event.kind == Kind::CargoLoaded) {
    // The route handler of the running level tells it.
    const LevelHandler* route = LevelHandler::Instance.Get();
    // Cargo comes from the route handler, so it is checked and done with here, before the test
    // below that lets through only the controller's own events.
    if (route && event.source == route) run.cargoLoaded = true;
    return;
  }
  if (!game || event.source != game) return;
  switch (event.kind) {
    // Station and delivery are kept as on/off states, so a start and an end between two late
    // frames cancel out and tell nothing.
    case Kind::FuelStationStarted: run.fuelStation = true; break;
    case Kind::FuelStationFull: run.fuelStation = false; break;
    case Kind::FuelDeliveryStarted: run.fuelDelivery = true; break;
    case Kind::FuelDelivered: run.fuelDelivery = false; break;
    case Kind::CoinPicked: run.coinPicked = true; break;
    case Kind::Failed:
      run.failed = true;
      // The first reason stands until a revive clears it.
      if (run.failReason.empty()) run.failReason = event.reason;
      break;
    case Kind::Revived:
      run.failed = false;
      run.failReason.clear();
      break;
    case Kind::BackOnTheRoad: run.backOnTheRoad = true; break;
    case Kind::Completed: run.complete = true; break;
    case Kind::Won: run.result = event.result; break;
    case Kind::CargoLoaded: break;
  }
}

void RunReporter::OnLateFrame() {
  GameManager* game = GameManager::Instance.Get();
  LevelHandler* route = LevelHandler::Instance.Get();
  if (!game) return;
  Follow(game);

  // Going from point 1 to 2 tells "point 1 reached", then "next point 2". Past the last point only
  // the reached line is told.
  if (route && route->CurrentPointIndex() != run.lastPoint) {
    const int index = route->CurrentPointIndex();
    if (run.lastPoint >= 1) Say("point " + std::to_string(run.lastPoint) + " reached");
    if (index >= 1 && index <= route->totalPathNumber) {
      // Points count from 1, instruction texts from 0; a point without a text is told without one.
      const size_t i = static_cast<size_t>(index - 1);
      Say("next point " + std::to_string(index) + " of " + std::to_string(route->totalPathNumber) +
          (i < route->instructionText.size() ? ": " + route->instructionText[i] : ""));
    }
    run.lastPoint = index;
  }
  if (CarController* car = game->Car(); car && (car->CoupledTrailer() != nullptr) != run.coupled) {
    run.coupled = !run.coupled;
    Say(run.coupled ? "trailer coupled" : "trailer uncoupled");
  }
  if (run.cargoLoaded && !run.cargoTold) {
    run.cargoTold = true;
    Say("cargo loaded");
  }
  if (run.fuelStation != run.fuelStationTold) {
    run.fuelStationTold = run.fuelStation;
    Say(run.fuelStation ? "fuel station: buying fuel" : "fuel station: tank full");
  }
  if (run.fuelDelivery != run.fuelDeliveryTold) {
    run.fuelDeliveryTold = run.fuelDelivery;
    Say(run.fuelDelivery ? "fuel delivery started" : "fuel delivered");
  }
  // Several coins between two late frames make one line with the new total.
  if (run.coinPicked) {
    run.coinPicked = false;
    if (game->collectedCoin != run.coinsTold) {
      run.coinsTold = game->collectedCoin;
      Say("coin picked: " + std::to_string(run.coinsTold) + " collected");
    }
  }
  if (run.backOnTheRoad) {
    run.backOnTheRoad = false;
    Say("back on the road, time left " + GameManager::FormatToTimeString(game->timer));
  }
  if (run.failed && !run.failTold) {
    run.failTold = true;
    Say("level failed" + (run.failReason.empty() ? std::string() : ": " + run.failReason) + ", time left " +
        GameManager::FormatToTimeString(game->timer));
    finished = true;
  }
  // After a revive a second fail must be told again.
  if (!run.failed) run.failTold = false;
  if (run.complete && !run.completeTold) {
    run.completeTold = true;
    Say("level complete: " + std::to_string(game->AchievedStars()) + " stars, time left " +
        GameManager::FormatToTimeString(game->timer));
  }
  // The result waits until the completion has been told, so the win line always comes after it.
  if (run.completeTold && run.result && !run.resultTold) {
    run.resultTold = true;
    const RunResult& result = *run.result;
    Say("win: " + std::to_string(result.stars) + " stars, coin reward " + std::to_string(result.coins) +
        ", time left " + GameManager::FormatToTimeString(result.timeLeft));
    finished = won = true;
  }
}

}  // namespace rr
