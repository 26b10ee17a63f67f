// In-memory key-value store: a hash map from key to a typed value.
#include "platform/store/MemoryKeyValueStore.h"

#include <algorithm>

namespace rr {

// Gives null for a missing key and for one of another type alike: after SetInt("a", 1),
// GetFloat("a", 0.5f) gives 0.5. The pointer is into the map, so it must be used before the entry
// changes.
template <class T>
const T* MemoryKeyValueStore::Find(std::string_view key) const {
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

int MemoryKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float MemoryKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void MemoryKeyValueStore::SetInt(std::string_view key, int value) { Put(key, value); }
void MemoryKeyValueStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// Assigning to a found entry replaces its type along with its value; a std::string key is built
// only for a new entry.
void MemoryKeyValueStore::Put(std::string_view key, Value value) {
  auto it = values.find(key);
  if (it != values.end())
    it->second = std::move(value);
  else
    values.emplace(std::string(key), std::move(value));
}

std::vector<std::string> MemoryKeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values.size());
  for (const auto& [key, value] : values) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
  auto it = values.find(key);
  // Erasing at end() is undefined, so a missing key is skipped.
  if (it != values.end()) values.erase(it);
}

bool MemoryKeyValueStore::CommitOuter(std::string&) {
  // Writes went straight into the values, so a commit only drops the copy.
  before.reset();
  return true;
}

void MemoryKeyValueStore::RollbackOuter() {
  if (before) values = std::move(*before);
  // The move leaves the optional engaged; without the reset, a second call would overwrite the
  // values with a moved-from map.
  before.reset();
}

}  // namespace rr
