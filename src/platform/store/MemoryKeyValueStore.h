// A key-value store that lives in memory only: the store of tests and headless runs, and the
// read cache in front of the SQLite store.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/store/KeyValueStore.h"

namespace rr {

class MemoryKeyValueStore final : public KeyValueStore {
 public:
  // One stored value; the alternative index is its type.
  using Value = std::variant<int, float, std::string>;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  std::vector<std::string> Keys() const override;

  // Puts a value of any type (loading a file into the cache).
  void Put(std::string_view key, Value value);
  size_t Size() const { return values.size(); }
  void Clear() { values.clear(); }

 protected:
  // A transaction keeps a copy of the values as they were at its start and puts it back on a
  // rollback; a commit always succeeds.
  void BeginOuter() override { before = values; }
  bool CommitOuter(std::string&) override;
  void RollbackOuter() override;

 private:
  // Transparent hashing, so a lookup by string_view allocates nothing.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  template <class T>
  const T* Find(std::string_view key) const;

  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
  Map values;
  std::optional<Map> before;
};

}  // namespace rr
