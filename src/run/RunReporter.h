// Tells what happens in a level run as plain lines: route points reached, coupling, loading,
// fuel, coins, the win or the fail with stars, coin reward and time left. The headless game
// prints them; tests and the line protocol read them. It follows the level controller of the
// moment, so on an object that survives scene loads it tells every run after a Restart or a Next
// ("run started"), and Finished and Won speak of the latest run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class GameManager;

class RunReporter : public Component {
 public:
  std::function<void(const std::string&)> sink;
  const std::vector<std::string>& Lines() const { return lines; }
  bool Finished() const { return finished; }
  bool Won() const { return won; }

  // After routines and tweens, so an event is told in the frame it happens.
  void OnLateFrame() override;

 private:
  void Say(std::string line);
  void ResetRun();

  std::vector<std::string> lines;
  int lastPoint = -1;
  bool coupled = false;
  bool cargoShown = true;
  bool fuelPanelShown = false;
  bool fuelTankShown = false;
  int lastCoins = 0;
  bool complete = false, failed = false, rewardTold = false;
  bool finished = false, won = false;
  Ref<GameManager> watched;
  int runs = 0;
};

}  // namespace rr
