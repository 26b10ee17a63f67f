// The coin balance, the level-win count and the driving controls, as views of their saved keys.
#include "progress/AppDataManager.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/InstanceClaim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStore.h"

namespace rr {

namespace {

struct CoinsListenerEntry {
  int id;
  AppDataManager::CoinsListener fn;
};
std::vector<CoinsListenerEntry>& CoinsListeners() {
  static std::vector<CoinsListenerEntry> listeners;
  return listeners;
}
int nextCoinsListenerId = 1;

int SaturateToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int AppDataManager::COINS() { return SaveStore::GetInt(SaveKeys::COINS, SaveKeys::COINS_DEFAULT); }

void AppDataManager::SetCOINS(int value) {
  const int previous = COINS();
  SaveStore::SetInt(SaveKeys::COINS, value);
  // A copy: a listener may subscribe or unsubscribe while it is called.
  const auto listeners = CoinsListeners();
  for (const auto& l : listeners) l.fn(previous, value);
}

void AppDataManager::AddCOINS(int64_t delta) { SetCOINS(SaturateToInt(static_cast<int64_t>(COINS()) + delta)); }

bool AppDataManager::TrySpendCOINS(int price) {
  if (price < 0) return false;
  const int balance = COINS();
  if (balance < price) return false;
  SetCOINS(balance - price);
  return true;
}

int AppDataManager::LEVEL_SESSIONS() {
  return SaveStore::GetInt(SaveKeys::LEVEL_SESSIONS, SaveKeys::LEVEL_SESSIONS_DEFAULT);
}

void AppDataManager::SetLEVEL_SESSIONS(int value) { SaveStore::SetInt(SaveKeys::LEVEL_SESSIONS, value); }

int AppDataManager::IncrementLEVEL_SESSIONS() {
  const int next = SaturateToInt(static_cast<int64_t>(LEVEL_SESSIONS()) + 1);
  SetLEVEL_SESSIONS(next);
  return next;
}

VehicleControlType AppDataManager::CURRENT_CONTROLS() {
  const int stored = SaveStore::GetInt(SaveKeys::CURRENT_CONTROLS, SaveKeys::CURRENT_CONTROLS_DEFAULT);
  // Read as stored: the level controller leaves the driving controls as they are for a value that
  // names no control type.
  return static_cast<VehicleControlType>(stored);
}

void AppDataManager::SetCURRENT_CONTROLS(VehicleControlType value) {
  SaveStore::SetInt(SaveKeys::CURRENT_CONTROLS, static_cast<int>(value));
}

Subscription AppDataManager::OnCoinsChanged(CoinsListener listener) {
  const int id = nextCoinsListenerId++;
  CoinsListeners().push_back({id, std::move(listener)});
  return Subscription([id] {
    auto& ls = CoinsListeners();
    ls.erase(std::remove_if(ls.begin(), ls.end(), [id](const CoinsListenerEntry& e) { return e.id == id; }), ls.end());
  });
}

void AppDataManager::OnCreate() {
  // A duplicate goes on with the steps below; its object goes at the end of the frame.
  ClaimInstance(Instance, *this);
  Object().SurviveSceneLoads();
}

}  // namespace rr
