// Store access for the saved values, tolerant of a world without a store.
#include "progress/SaveStore.h"

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace rr {

namespace {
// One error line per world that lacks a store, so a test or a tool without a store is told once,
// not on every read. The world's own log remembers whether it was told.
constexpr std::string_view kNoStore = "No KeyValueStore service: saved data reads give defaults and writes are dropped";
}  // namespace

KeyValueStore* SaveStore::Of(World& world) {
  auto* store = world.GetService<KeyValueStore>();
  if (!store && !world.log.Contains(kNoStore)) world.log.Error(kNoStore);
  return store;
}

int SaveStore::GetInt(World& world, std::string_view key, int defaultValue) {
  auto* s = Of(world);
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}

float SaveStore::GetFloat(World& world, std::string_view key, float defaultValue) {
  auto* s = Of(world);
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

void SaveStore::SetInt(World& world, std::string_view key, int value) {
  if (auto* s = Of(world)) s->SetInt(key, value);
}

void SaveStore::SetFloat(World& world, std::string_view key, float value) {
  if (auto* s = Of(world)) s->SetFloat(key, value);
}

}  // namespace rr
