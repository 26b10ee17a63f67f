// SQLite-backed save file: open and recovery, typed rows, durable writes, checkpoints on Sync.
#include "platform/store/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <type_traits>

namespace rr {
namespace fs = std::filesystem;

namespace {

// Marks a database as a save file of this game ("RRsv"), so that another program's SQLite file
// found at our path is recognised and set aside rather than written into.
constexpr int kApplicationId = 0x52527376;
constexpr int kSchemaVersion = 1;

// The type column holds the value's alternative in MemoryKeyValueStore::Value.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;
static_assert(std::is_same_v<std::variant_alternative_t<kTypeInt, MemoryKeyValueStore::Value>, int> &&
              std::is_same_v<std::variant_alternative_t<kTypeFloat, MemoryKeyValueStore::Value>, float> &&
              std::is_same_v<std::variant_alternative_t<kTypeString, MemoryKeyValueStore::Value>, std::string>);

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS rr_values("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  value"
    ") WITHOUT ROWID;";

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += std::string(suffix);
  return out;
}

// Runs a statement that returns at most one row and gives its first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    out.clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// A failed write in words for the player.
std::string WriteErrorWords(sqlite3* db, int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return "the save file is read-only";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program holds the save file";
    case SQLITE_IOERR:
      return "the disk could not be written";
    default:
      return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  }
}

int QueryInt(sqlite3* db, const char* sql, long long& out) {
  std::string text;
  int rc = QueryText(db, sql, text);
  if (rc == SQLITE_OK) out = std::atoll(text.c_str());
  return rc;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(fs::path filePath, Log& logOut) : path(std::move(filePath)), log(logOut) {
  if (!path.empty()) Open();
}

SqliteKeyValueStore::~SqliteKeyValueStore() { Close(); }

void SqliteKeyValueStore::Open() {
  std::string reason;
  Verdict verdict = CheckFile(reason);
  if (verdict == Verdict::Usable) {
    if (!OpenConnection(reason))
      verdict = Verdict::Unavailable;
    else
      verdict = CheckDatabase(reason);
  }
  if (verdict == Verdict::Damaged) {
    Close();
    if (!SetAside(reason)) return;
    // The damaged file is gone from our path: what opens now is a new, empty file.
    if (!OpenConnection(reason)) verdict = Verdict::Unavailable;
  }
  if (verdict != Verdict::Unavailable && !Configure(reason)) verdict = Verdict::Unavailable;
  if (verdict != Verdict::Unavailable && !LoadValues(reason)) verdict = Verdict::Unavailable;
  if (verdict == Verdict::Unavailable) {
    Close();
    cache.Clear();
    // A file we may not write is still read: the progress shows as it is and the file is left
    // untouched.
    std::string readError;
    if (OpenReadOnly(readError)) {
      log.Warning("Save file " + Quoted(path) + " cannot be written (" + reason +
                  "); progress is read from it but will not be saved this run");
      return;
    }
    log.Error("Cannot open save file " + Quoted(path) + " (" + reason + "); saved data will last for this run only");
  }
}

bool SqliteKeyValueStore::OpenReadOnly(std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0) return false;
  // First as it is, with its WAL; when the WAL cannot be read beside it (a read-only folder
  // holding a -wal), the main file alone.
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    const std::string uri = "file:" + path.string() + query;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    cache.Clear();
    const bool loaded = rc == SQLITE_OK && LoadValues(error);
    if (!loaded && error.empty() && db) error = sqlite3_errmsg(db);
    Close();
    if (loaded) {
      readOnly = true;
      return true;
    }
  }
  cache.Clear();
  return false;
}

SqliteKeyValueStore::Verdict SqliteKeyValueStore::CheckFile(std::string& reason) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return Verdict::Usable;
  if (!fs::is_regular_file(status)) {
    reason = "it is not a regular file";
    return Verdict::Unavailable;
  }
  // SQLite takes an empty file as an empty database: nothing was ever written to it.
  if (fs::file_size(path, ec) == 0 && !ec) return Verdict::Usable;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = std::string("cannot read it: ") + std::strerror(errno);
    return Verdict::Unavailable;
  }
  static constexpr char kMagic[16] = "SQLite format 3";  // with its terminating NUL: 16 bytes
  char header[sizeof kMagic] = {};
  in.read(header, sizeof header);
  if (in.gcount() != sizeof header || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    reason = "it is not an SQLite database";
    return Verdict::Damaged;
  }
  return Verdict::Usable;
}

bool SqliteKeyValueStore::OpenConnection(std::string& error) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (int sys = db ? sqlite3_system_errno(db) : 0; sys != 0) error += std::string(": ") + std::strerror(sys);
    Close();
    return false;
  }
  sqlite3_extended_result_codes(db, 1);
  // The file is ours for as long as it is open: no lock calls and no shared-memory index on each
  // commit, and a second copy of the game cannot write into it (it gets "database is locked" and
  // runs from memory). Set before the first read, so the WAL index is never put in a -shm file.
  if (sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    Close();
    return false;
  }
  // Only a copy that is closing at this moment is worth waiting for.
  sqlite3_busy_timeout(db, 250);
  if (sqlite3_db_readonly(db, "main") == 1) {
    error = "the file is read-only";
    Close();
    return false;
  }
  return true;
}

SqliteKeyValueStore::Verdict SqliteKeyValueStore::CheckDatabase(std::string& reason) {
  auto failed = [&](int rc) {
    reason = sqlite3_errmsg(db);
    if ((rc & 0xff) == SQLITE_BUSY) reason += ": another copy of the game has it open";
    if (!IsDamageCode(rc)) return Verdict::Unavailable;
    reason = "it is not a readable SQLite database: " + reason;
    return Verdict::Damaged;
  };
  std::string check;
  if (int rc = QueryText(db, "PRAGMA quick_check(1)", check); rc != SQLITE_OK) return failed(rc);
  if (check != "ok") {
    // SQLite's report spans lines ("*** in database main ***\nPage 3: ..."); the log keeps one.
    for (size_t at = check.find('\n'); at != std::string::npos; at = check.find('\n', at)) check.replace(at, 1, "; ");
    reason = "it fails its integrity check: " + check;
    return Verdict::Damaged;
  }
  long long appId = 0, tables = 0, columns = 0;
  if (int rc = QueryInt(db, "PRAGMA application_id", appId); rc != SQLITE_OK) return failed(rc);
  if (int rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", tables); rc != SQLITE_OK) return failed(rc);
  if (appId == 0 && tables == 0) return Verdict::Usable;  // an empty database: ours to set up
  if (appId != kApplicationId) {
    reason = "it is an SQLite database of another program";
    return Verdict::Damaged;
  }
  const char* columnsSql =
      "SELECT count(*) FROM pragma_table_info('rr_values') WHERE name IN ('key', 'type', 'value')";
  if (int rc = QueryInt(db, columnsSql, columns); rc != SQLITE_OK) return failed(rc);
  if (columns != 3) {
    reason = "its table of saved values is missing";
    return Verdict::Damaged;
  }
  return Verdict::Usable;
}

bool SqliteKeyValueStore::SetAside(const std::string& reason) {
  fs::path target = WithSuffix(path, ".damaged-" + UtcStamp());
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = WithSuffix(path, ".damaged-" + UtcStamp() + "-" + std::to_string(n));

  auto refuse = [&](const std::string& why) {
    log.Error("Save file " + Quoted(path) + " cannot be used (" + reason + ") and could not be moved aside (" + why +
              "); saved data will last for this run only");
    return false;
  };
  if (fs::rename(path, target, ec); ec) return refuse(ec.message());
  // A journal left beside our path would be applied to the new file: each one goes with the
  // damaged file, or is removed if it cannot move.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path sibling = WithSuffix(path, suffix);
    if (!fs::exists(sibling, ec)) continue;
    if (fs::rename(sibling, WithSuffix(target, suffix), ec); ec && !fs::remove(sibling, ec))
      return refuse(sibling.string() + ": " + ec.message());
  }
  setAsidePath = target;
  log.Warning("Save file " + Quoted(path) + " cannot be used (" + reason + "); moved it to " + Quoted(target) +
              " and started with empty saved data");
  return true;
}

bool SqliteKeyValueStore::Configure(std::string& error) {
  auto fail = [&] {
    error = sqlite3_errmsg(db);
    return false;
  };
  // Small pages for a small file: a commit writes one 1 KiB page to the WAL, not 4 KiB. Takes
  // effect only on a new file.
  if (sqlite3_exec(db, "PRAGMA page_size=1024", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  std::string mode;
  if (QueryText(db, "PRAGMA journal_mode=WAL", mode) != SQLITE_OK) return fail();
  if (mode != "wal") {
    error = "the file cannot be put in WAL mode (journal mode is " + mode + ")";
    return false;
  }
  // See the header: durable against a killed process; checkpoints happen in Sync only.
  if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  sqlite3_wal_autocheckpoint(db, 0);

  long long appId = 0;
  if (QueryInt(db, "PRAGMA application_id", appId) != SQLITE_OK) return fail();
  if (appId != kApplicationId) {
    std::string setup = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                        "PRAGMA application_id=" + std::to_string(kApplicationId) +
                        ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
    if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      fail();
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
  }
  const char* upsertSql =
      "INSERT INTO rr_values(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  if (sqlite3_prepare_v3(db, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsertStatement, nullptr) != SQLITE_OK) return fail();
  if (sqlite3_prepare_v3(db, "DELETE FROM rr_values WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &deleteStatement, nullptr) !=
      SQLITE_OK)
    return fail();
  return true;
}

bool SqliteKeyValueStore::LoadValues(std::string& error) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM rr_values", -1, &select, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(select);
    if (rc != SQLITE_ROW) break;
    auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string_view key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    switch (sqlite3_column_int(select, 1)) {
      case kTypeInt:
        cache.Put(key, sqlite3_column_int(select, 2));
        break;
      case kTypeFloat:
        // SQLite stores a NaN as NULL.
        cache.Put(key, sqlite3_column_type(select, 2) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                                     : static_cast<float>(sqlite3_column_double(select, 2)));
        break;
      case kTypeString: {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        cache.Put(key, std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2))));
        break;
      }
      default:
        break;  // a type this build does not know: left in the file, not read
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

void SqliteKeyValueStore::Close() {
  sqlite3_finalize(upsertStatement);
  sqlite3_finalize(deleteStatement);
  upsertStatement = deleteStatement = nullptr;
  // Closing the last connection checkpoints the WAL into the file and removes it.
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

int SqliteKeyValueStore::GetInt(std::string_view key, int defaultValue) const { return cache.GetInt(key, defaultValue); }
float SqliteKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  return cache.GetFloat(key, defaultValue);
}
std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return cache.GetString(key, defaultValue);
}
bool SqliteKeyValueStore::HasKey(std::string_view key) const { return cache.HasKey(key); }

void SqliteKeyValueStore::SetInt(std::string_view key, int value) {
  WriteValue(key, value);
  cache.SetInt(key, value);
}

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
  WriteValue(key, value);
  cache.SetFloat(key, value);
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
  WriteValue(key, std::string(value));
  cache.SetString(key, value);
}

void SqliteKeyValueStore::WriteValue(std::string_view key, const MemoryKeyValueStore::Value& value) {
  if (!upsertStatement) return;
  // Keys and values are bound, never spliced into the SQL. SQLITE_STATIC: both outlive the step.
  sqlite3_bind_text(upsertStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsertStatement, 2, static_cast<int>(value.index()));
  if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(upsertStatement, 3, *i);
  if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(upsertStatement, 3, *f);
  if (auto* s = std::get_if<std::string>(&value))
    sqlite3_bind_text(upsertStatement, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
  // One statement in autocommit mode: it is committed when step returns.
  int rc = sqlite3_step(upsertStatement);
  sqlite3_reset(upsertStatement);
  ReportWrite(rc, "save", key);
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
  if (deleteStatement) {
    sqlite3_bind_text(deleteStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(deleteStatement);
    sqlite3_reset(deleteStatement);
    ReportWrite(rc, "delete", key);
  }
  cache.DeleteKey(key);
}

void SqliteKeyValueStore::ReportWrite(int rc, std::string_view what, std::string_view key) {
  if (rc == SQLITE_DONE) {
    if (!InTransaction()) {
      writesFailing = false;
      NoteStored();
    }
    return;
  }
  // A write that fails inside a transaction fails the whole of it at its commit.
  if (InTransaction() && transactionError.empty()) transactionError = WriteErrorWords(db, rc);
  // The value stays in memory for this run; the game never sees a failed write.
  if (!writesFailing)
    log.Error("Could not " + std::string(what) + " '" + std::string(key) + "' in save file " + Quoted(path) + ": " +
              sqlite3_errmsg(db));
  writesFailing = true;
}

void SqliteKeyValueStore::BeginOuter() {
  cache.BeginTransaction();
  transactionError.clear();
  if (!db) return;
  // IMMEDIATE: the write lock is taken now, so a commit can fail only for the disk.
  if (int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK)
    transactionError = WriteErrorWords(db, rc);
}

bool SqliteKeyValueStore::CommitOuter(std::string& error) {
  if (!db) return cache.CommitTransaction();
  int rc = SQLITE_OK;
  if (transactionError.empty()) {
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      writesFailing = false;
      return cache.CommitTransaction();
    }
    transactionError = WriteErrorWords(db, rc);
  }
  error = transactionError;
  log.Error("Could not save a change to save file " + Quoted(path) + ": " + error + "; none of it was kept");
  writesFailing = true;
  RollbackOuter();
  return false;
}

void SqliteKeyValueStore::RollbackOuter() {
  // A failed COMMIT may have ended the transaction already; then there is nothing to roll back.
  if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  cache.RollbackTransaction();
}

void SqliteKeyValueStore::Sync() {
  if (!db) return;
  int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) log.Warning("Could not checkpoint save file " + Quoted(path) + ": " + sqlite3_errmsg(db));
}

}  // namespace rr
