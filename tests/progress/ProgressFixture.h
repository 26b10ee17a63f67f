// A fresh world with an in-memory store for the saved-data and catalogue tests, and helpers that
// build the managers with small catalogues.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/StoreService.h"
#include "progress/LevelsManager.h"
#include "progress/VehiclesManager.h"

namespace rr::test {

class ProgressFixture : public ::testing::Test {
 protected:
  ProgressFixture() : store(std::make_shared<MemoryKeyValueStore>()) { StoreService::Install(world, store); }

  // A level manager with the given list sizes, created (and started) the way a scene creates it:
  // lists first, then its hooks. `configure` runs before the hooks.
  template <class F>
  LevelsManager& MakeLevels(int easy, int hard, int free, F&& configure) {
    World::HookDeferral deferral(world);
    auto& m = world.CreateObject("LevelsManager").AddComponent<LevelsManager>();
    for (int i = 0; i < easy; ++i) m.easyLevels.Add(Level{LevelType::EASY, 100.0f + i, {}});
    for (int i = 0; i < hard; ++i) m.hardLevels.Add(Level{LevelType::HARD, 200.0f + i, {}});
    for (int i = 0; i < free; ++i) m.freeLevels.Add(Level{LevelType::FREE, 300.0f + i, {}});
    configure(m);
    return m;
  }
  LevelsManager& MakeLevels(int easy = 3, int hard = 3, int free = 2) {
    return MakeLevels(easy, hard, free, [](LevelsManager&) {});
  }

  // A vehicle manager over trucks of the given names, in garage order.
  VehiclesManager& MakeVehicles(std::initializer_list<const char*> names) {
    World::HookDeferral deferral(world);
    auto& m = world.CreateObject("VehiclesManager").AddComponent<VehiclesManager>();
    for (const char* n : names) {
      Vehicle v;
      v.vehicleName = n;
      m.vehicleList.Add(std::move(v));
    }
    return m;
  }

  int Int(const std::string& key) const { return store->GetInt(key, -12345); }

  World world;
  std::shared_ptr<MemoryKeyValueStore> store;
};

}  // namespace rr::test
