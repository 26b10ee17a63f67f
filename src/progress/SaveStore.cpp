// Store access for the saved values, tolerant of a world without a store.
#include "progress/SaveStore.h"

#include <cstdio>

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace rr {

namespace {
// One error line per world that lacks a store (and one to stderr when there is no world at all),
// so a test or a tool without a store is told once, not on every read. The world's own log
// remembers whether it was told: a new world at a reused address is told again.
constexpr std::string_view kNoStore = "No KeyValueStore service: saved data reads give defaults and writes are dropped";
bool warnedNoWorld = false;
}  // namespace

KeyValueStore* SaveStore::Of(World* world) {
  if (!world) world = World::Current();
  if (!world) {
    if (!warnedNoWorld) {
      warnedNoWorld = true;
      std::fputs("rigrun: saved data used with no world: reads give defaults, writes are dropped\n", stderr);
    }
    return nullptr;
  }
  auto* store = world->GetService<KeyValueStore>();
  if (!store && !world->log.Contains(kNoStore)) world->log.Error(kNoStore);
  return store;
}

int SaveStore::GetInt(std::string_view key, int defaultValue, World* world) {
  auto* s = Of(world);
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}

float SaveStore::GetFloat(std::string_view key, float defaultValue, World* world) {
  auto* s = Of(world);
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

void SaveStore::SetInt(std::string_view key, int value, World* world) {
  if (auto* s = Of(world)) s->SetInt(key, value);
}

void SaveStore::SetFloat(std::string_view key, float value, World* world) {
  if (auto* s = Of(world)) s->SetFloat(key, value);
}

}  // namespace rr
