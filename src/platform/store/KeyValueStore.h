// The persistent key-value store the game keeps its progress in. Each value keeps its type: a
// read of a key holding another type gives the default. Every Set is durable when it returns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rr {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Every stored key, sorted.
  virtual std::vector<std::string> Keys() const = 0;
  // Brings the file to a safe state on disk (scene load, quit); a no-op where nothing is pending.
  virtual void Sync() {}
};

}  // namespace rr
