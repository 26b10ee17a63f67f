// Tells what happens in a level run as plain lines: route points reached, coupling, loading,
// fuel, coins, the win or the fail with stars, coin reward and time left. The headless game
// prints them; tests and the line protocol read them. It follows the level controller of the
// moment, so on an object that survives scene loads it tells every run after a Restart or a Next
// ("run started"), and Finished and Won speak of the latest run.
//
// The run's events (the cargo, the fuel, coins, the fail, the completion, the win and its result)
// come to it as they happen and are told in the late frame, in a fixed order, with the route's
// point and the truck's coupling as they stand then.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/Subscription.h"
#include "run/RunEvents.h"
#include "run/RunResult.h"

namespace rr {

class GameManager;

class RunReporter : public Component {
 public:
  std::function<void(const std::string&)> sink;
  const std::vector<std::string>& Lines() const { return lines; }
  bool Finished() const { return finished; }
  bool Won() const { return won; }

  void OnCreate() override;
  // After routines and tweens, so an event is told in the frame it happens.
  void OnLateFrame() override;

 private:
  void Say(std::string line);
  // Follows `game` from now on when it is another controller than the one followed so far.
  void Follow(GameManager* game);
  void Heard(const RunEvents::Event& event);

  std::vector<std::string> lines;
  Subscription events;
  Ref<GameManager> watched;
  int runs = 0;
  bool finished = false, won = false;

  // The latest run as its events tell it, and what of it has been told.
  struct Run {
    int lastPoint = -1;
    bool coupled = false;
    bool cargoLoaded = false, cargoTold = false;
    bool fuelStation = false, fuelStationTold = false;
    bool fuelDelivery = false, fuelDeliveryTold = false;
    bool coinPicked = false;
    int coinsTold = 0;
    bool failed = false, failTold = false;
    // What failed the run, as its fail event said.
    std::string failReason;
    bool backOnTheRoad = false;
    bool complete = false, completeTold = false;
    std::optional<RunResult> result;
    bool resultTold = false;
  } run;
};

}  // namespace rr
