// An in-memory store whose commits fail on demand, as a full disk makes them fail: the
// transaction's writes are undone and the commit reports "the disk is full". It counts the writes
// and the commits it was asked for.
#pragma once

#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryKeyValueStore.h"

namespace rr {

class FaultyKeyValueStore final : public KeyValueStore {
 public:
  bool failCommits = false;
  int writes = 0;
  int commits = 0;

  int GetInt(std::string_view key, int defaultValue = 0) const override { return values.GetInt(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
    return values.GetFloat(key, defaultValue);
  }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
    return values.GetString(key, defaultValue);
  }
  void SetInt(std::string_view key, int value) override { ++writes, values.SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { ++writes, values.SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override { ++writes, values.SetString(key, value); }
  bool HasKey(std::string_view key) const override { return values.HasKey(key); }
  void DeleteKey(std::string_view key) override { ++writes, values.DeleteKey(key); }
  std::vector<std::string> Keys() const override { return values.Keys(); }

 protected:
  void BeginOuter() override { values.BeginTransaction(); }
  bool CommitOuter(std::string& error) override {
    ++commits;
    if (!failCommits) return values.CommitTransaction();
    values.RollbackTransaction();
    error = "the disk is full";
    return false;
  }
  void RollbackOuter() override { values.RollbackTransaction(); }

 private:
  MemoryKeyValueStore values;
};

}  // namespace rr
