// The persistent key-value store the game keeps its progress in. Each value keeps its type: a
// read of a key holding another type gives the default. A Set outside a transaction is durable
// when it returns; the Sets of a transaction are stored together at its commit, or not at all.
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

  // --- transactions; StoreTransaction is the scoped way to use them ---
  // Opens a transaction, or joins the one already open (a nested Begin).
  void BeginTransaction();
  // Ends one level. An inner level only hands its writes to the outer one and gives true (unless
  // the transaction is already doomed). The outermost stores every write of the transaction and
  // gives true, or stores none, puts every value back as it was at Begin and gives false with the
  // reason in CommitError().
  bool CommitTransaction();
  // Ends one level and undoes the whole transaction: an inner rollback dooms the outer one, whose
  // commit then fails.
  void RollbackTransaction();
  bool InTransaction() const { return depth > 0; }
  // Why the last failed commit failed, in words for the player ("the disk is full").
  const std::string& CommitError() const { return commitError; }
  // Changes stored so far: each durable write outside a transaction and each outermost commit
  // that succeeded counts one. What copies the store elsewhere (the browser's save sync) copies
  // again when it has moved.
  unsigned long long StoredChanges() const { return storedChanges; }

 protected:
  // The outermost level, for a store to implement. A store without them keeps every Set durable
  // on its own, and a commit of it always succeeds.
  virtual void BeginOuter() {}
  virtual bool CommitOuter(std::string& error) { return true; }
  virtual void RollbackOuter() {}
  // For a store whose writes outside a transaction are durable: one has been stored.
  void NoteStored() { ++storedChanges; }

 private:
  int depth = 0;
  bool doomed = false;
  std::string commitError;
  unsigned long long storedChanges = 0;
};

}  // namespace rr
