// What happens in a level run, told to whoever listens as it happens: the cargo taken on, the fuel
// station and the fuel delivery starting and ending, a coin picked up, the fail (with what caused
// it) and the revive, the rig put back on the road, the completion and the win with its result. The level controller and the route handler tell; the run
// reporter listens. The listeners are a service of the world, so the listeners of one world never
// hear another's runs, and a listener that outlives the world ends quietly.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "progress/Subscription.h"
#include "run/RunResult.h"

namespace rr {

class World;

class RunEvents {
 public:
  enum class Kind {
    CargoLoaded,
    FuelStationStarted,
    FuelStationFull,
    FuelDeliveryStarted,
    FuelDelivered,
    CoinPicked,
    Failed,
    Revived,
    BackOnTheRoad,
    Completed,
    Won,
  };
  struct Event {
    Kind kind;
    // The level controller or route handler it happened in.
    const Component* source = nullptr;
    // The run's result, for Won.
    RunResult result{};
    // What failed the run, in the words the fail screen shows ("You hit the barrier"), for Failed.
    std::string reason{};
  };
  using Listener = std::function<void(const Event&)>;

  [[nodiscard]] static Subscription Listen(World& world, Listener listener);
  // Calls every listener of `world`; nothing when there is none.
  static void Tell(World& world, const Event& event);
};

}  // namespace rr
