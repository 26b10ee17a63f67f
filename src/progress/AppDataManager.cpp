// The coin balance, the level-win count and the driving controls, as views of their saved keys.
#include "progress/AppDataManager.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/InstanceClaim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "progress/ListenerList.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStore.h"
#include "progress/SaveTransaction.h"

namespace rr {

namespace {

// The coins listeners of one world, a service of that world, so that a listener of one world never
// hears the coins of another.
struct CoinsListeners {
  ListenerList<int, int> list;

  static CoinsListeners& Of(World& world) {
    auto* listeners = world.GetService<CoinsListeners>();
    if (!listeners) {
      world.SetService(std::make_shared<CoinsListeners>());
      listeners = world.GetService<CoinsListeners>();
    }
    return *listeners;
  }
};

int SaturateToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int AppDataManager::COINS(World& world) { return SaveStore::GetInt(world, SaveKeys::COINS, SaveKeys::COINS_DEFAULT); }

void AppDataManager::SetCOINS(World& world, int value, News news) {
  const int previous = COINS(world);
  SaveStore::SetInt(world, SaveKeys::COINS, value);
  if (news == News::Later || !world.GetService<CoinsListeners>()) return;
  // Inside a transaction the top bar hears of the change once it is saved, and never if it is not.
  SaveTransaction::AfterCommit(world, [&world, previous, value] { TellCOINS(world, previous, value); });
}

void AppDataManager::AddCOINS(World& world, int64_t delta, News news) {
  SetCOINS(world, SaturateToInt(static_cast<int64_t>(COINS(world)) + delta), news);
}

void AppDataManager::TellCOINS(World& world, int previous, int current) {
  if (auto* listeners = world.GetService<CoinsListeners>()) listeners->list.Notify(previous, current);
}

bool AppDataManager::TrySpendCOINS(World& world, int price) {
  if (price < 0) return false;
  const int balance = COINS(world);
  if (balance < price) return false;
  SetCOINS(world, balance - price);
  return true;
}

int AppDataManager::LEVEL_SESSIONS(World& world) {
  return SaveStore::GetInt(world, SaveKeys::LEVEL_SESSIONS, SaveKeys::LEVEL_SESSIONS_DEFAULT);
}

void AppDataManager::SetLEVEL_SESSIONS(World& world, int value) { SaveStore::SetInt(world, SaveKeys::LEVEL_SESSIONS, value); }

int AppDataManager::IncrementLEVEL_SESSIONS(World& world) {
  const int next = SaturateToInt(static_cast<int64_t>(LEVEL_SESSIONS(world)) + 1);
  SetLEVEL_SESSIONS(world, next);
  return next;
}

VehicleControlType AppDataManager::CURRENT_CONTROLS(World& world) {
  const int stored = SaveStore::GetInt(world, SaveKeys::CURRENT_CONTROLS, SaveKeys::CURRENT_CONTROLS_DEFAULT);
  // Read as stored: the level controller leaves the driving controls as they are for a value that
  // names no control type.
  return static_cast<VehicleControlType>(stored);
}

void AppDataManager::SetCURRENT_CONTROLS(World& world, VehicleControlType value) {
  SaveStore::SetInt(world, SaveKeys::CURRENT_CONTROLS, static_cast<int>(value));
}

Subscription AppDataManager::OnCoinsChanged(World& world, CoinsListener listener) {
  return CoinsListeners::Of(world).list.Add(std::move(listener));
}

void AppDataManager::OnCreate() {
  // A duplicate goes on with the steps below; its object goes at the end of the frame.
  ClaimInstance(Instance, *this);
  Object().SurviveSceneLoads();
}

}  // namespace rr
