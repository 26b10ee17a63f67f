// The game's saved data on disk: one SQLite file in WAL mode, every Set committed before it
// returns, with the values mirrored in memory so that reads never touch the file.
//
// Durability: the connection runs with synchronous=NORMAL in WAL mode. A commit has been written
// into the WAL file (the OS page cache) when Set returns, so a process that is killed at any moment
// (SIGKILL, a crash) loses nothing that was set. A power cut or an OS crash may lose the commits
// since the last checkpoint (never corrupt the file): Sync() checkpoints with fsync, and the game
// calls it at scene loads and at quit. Automatic checkpoints are off so no Set pays for one.
//
// Transactions (StoreTransaction) run as BEGIN IMMEDIATE ... COMMIT, with the values in memory put
// back as they were when the commit fails.
//
// The file is locked for as long as the store is open: another process cannot open it and runs
// from memory instead, with an error line (the game itself keeps a second copy out with a lock on
// the data folder, DataDirLock). A file that cannot be written (read-only file, folder or file
// system) is read and left untouched: see IsReadOnly.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rr {

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // Opens or creates the save file at `path`; its directory must exist (SavePath::Prepare makes
  // it). A file that is not SQLite, is not a save file of ours or fails its integrity check is
  // renamed to "<name>.damaged-<UTC time>" (with its -wal and -shm) and the store starts empty.
  // A file that cannot be opened for writing leaves the store working in memory for this run.
  // Either case writes one line to `log`, which must outlive the store. An empty path means memory
  // only, without a line (the caller has already said why).
  SqliteKeyValueStore(std::filesystem::path path, Log& log);
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  std::vector<std::string> Keys() const override { return cache.Keys(); }
  // Checkpoints the WAL into the database file and truncates it (fsynced).
  void Sync() override;

  // False when values last for this run only (the file could not be opened for writing).
  bool IsPersistent() const { return db != nullptr; }
  // The file could not be opened for writing but was read: its values are shown, changes last for
  // this run only, and the file is not touched.
  bool IsReadOnly() const { return readOnly; }
  const std::filesystem::path& Path() const { return path; }
  // Where a damaged file was moved when the store opened; empty when none was.
  const std::filesystem::path& SetAsidePath() const { return setAsidePath; }

 protected:
  void BeginOuter() override;
  bool CommitOuter(std::string& error) override;
  void RollbackOuter() override;

 private:
  enum class Verdict { Usable, Damaged, Unavailable };
  void Open();
  bool OpenReadOnly(std::string& error);
  bool OpenConnection(std::string& error);
  Verdict CheckFile(std::string& reason);
  Verdict CheckDatabase(std::string& reason);
  bool SetAside(const std::string& reason);
  bool Configure(std::string& error);
  bool LoadValues(std::string& error);
  void Close();
  void WriteValue(std::string_view key, const MemoryKeyValueStore::Value& value);
  void ReportWrite(int rc, std::string_view what, std::string_view key);

  std::filesystem::path path;
  std::filesystem::path setAsidePath;
  Log& log;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
  // Every stored value; the database is the truth and is written first on every change.
  MemoryKeyValueStore cache;
  // A failing disk logs once, not on every Set, until a write succeeds again.
  bool writesFailing = false;
  bool readOnly = false;
  // The first failure inside the open transaction, in the player's words; empty while none.
  std::string transactionError;
};

}  // namespace rr
