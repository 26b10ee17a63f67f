// The SQLite save file: recovery from damaged and foreign files, unwritable locations, checkpoints
// at Sync, and no loss of a returned Set when the writing process is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/store/StoreService.h"

namespace rr {
namespace {
namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

void Exec(const fs::path& dbFile, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dbFile.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

uintmax_t SizeOr0(const fs::path& p) {
  std::error_code ec;
  auto size = fs::file_size(p, ec);
  return ec ? 0 : size;
}

fs::path Sibling(const fs::path& p, const char* suffix) {
  fs::path out = p;
  return out += suffix;
}

// --- damaged and foreign files ---

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> write;
  // A stray WAL beside the file, which must go with it.
  bool withWal = false;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::string Garbage(size_t n) {
  std::mt19937 rng(7);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng());
  return s;
}

// A save of 400 values, then `bytes` written over it at `offset`.
void OverwriteSavedBytes(const fs::path& p, size_t offset, const std::string& bytes) {
  {
    Log log;
    SqliteKeyValueStore store(p, log);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  std::string file = ReadBytes(p);
  ASSERT_GT(file.size(), 6u * 4096u);
  file.replace(offset, bytes.size(), bytes);
  WriteBytes(p, file);
}

std::vector<DamageCase> DamageCases() {
  return {
      {"Garbage", [](const fs::path& p) { WriteBytes(p, Garbage(8192)); }, true},
      {"ShortText", [](const fs::path& p) { WriteBytes(p, "not a database"); }},
      {"SqliteHeaderThenGarbage",
       [](const fs::path& p) { WriteBytes(p, std::string("SQLite format 3", 16) + Garbage(8176)); }},
      {"CorruptPage",
       [](const fs::path& p) {
         // A stretch of pages past the first becomes noise: the b-tree no longer holds together.
         OverwriteSavedBytes(p, 4096, Garbage(4096));
       }},
      {"BrokenCellPointers",
       [](const fs::path& p) {
         // Cell pointers of a leaf point past its page: the file opens, and SQLite's integrity
         // check reports it over two lines ("*** in database main ***" and the page).
         OverwriteSavedBytes(p, 2 * 4096 + 8, std::string(32, '\xff'));
       }},
      {"ForeignSqlite",
       [](const fs::path& p) { Exec(p, "CREATE TABLE players(name TEXT); INSERT INTO players VALUES('someone');"); }},
      {"ForeignSqliteWithOurTableName",
       [](const fs::path& p) { Exec(p, "CREATE TABLE rr_values(key TEXT PRIMARY KEY, type INTEGER, value);"); }},
      {"OurMarkerWithoutTable",
       [](const fs::path& p) { Exec(p, "PRAGMA application_id=1381135222; CREATE TABLE other(x);"); }},
  };
}

class DamagedSaveFile : public ::testing::TestWithParam<DamageCase> {
 protected:
  test::TempDir dir;
  fs::path path = dir / "save.db";
  Log log;
};

TEST_P(DamagedSaveFile, IsSetAsideWithOneLogLineAndTheStoreStartsEmpty) {
  GetParam().write(path);
  ASSERT_FALSE(HasFailure());
  const std::string original = ReadBytes(path);
  const std::string wal = "stray wal contents";
  if (GetParam().withWal) WriteBytes(Sibling(path, "-wal"), wal);

  auto store = std::make_unique<SqliteKeyValueStore>(path, log);

  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0].text;
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
  const fs::path aside = store->SetAsidePath();
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(aside.parent_path(), dir.path);
  EXPECT_EQ(aside.filename().string().rfind("save.db.damaged-", 0), 0u) << aside;
  EXPECT_NE(line.find(path.string()), std::string::npos) << line;
  EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
  // The damaged file is kept as it was, for whoever wants to look at it.
  EXPECT_EQ(ReadBytes(aside), original);
  if (GetParam().withWal) {
    EXPECT_EQ(ReadBytes(Sibling(aside, "-wal")), wal);
    EXPECT_NE(ReadBytes(Sibling(path, "-wal")), wal);  // the new file's WAL is its own
  }

  EXPECT_TRUE(store->IsPersistent());
  EXPECT_FALSE(store->HasKey("key0"));
  store->SetInt("COINS", 750);
  store->SetString("name", "after recovery");
  store.reset();

  Log reopenLog;
  SqliteKeyValueStore reopened(path, reopenLog);
  EXPECT_EQ(reopenLog.Lines().size(), 0u);
  EXPECT_EQ(reopened.GetInt("COINS"), 750);
  EXPECT_EQ(reopened.GetString("name"), "after recovery");
}

INSTANTIATE_TEST_SUITE_P(Store, DamagedSaveFile, ::testing::ValuesIn(DamageCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class SqliteStore : public ::testing::Test {
 protected:
  test::TempDir dir;
  fs::path path = dir / "save.db";
  Log log;
};

TEST_F(SqliteStore, EmptyFileIsTakenAsANewSave) {
  WriteBytes(path, "");
  {
    SqliteKeyValueStore store(path, log);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.SetAsidePath().empty());
    store.SetInt("COINS", 10);
  }
  SqliteKeyValueStore reopened(path, log);
  EXPECT_EQ(reopened.GetInt("COINS"), 10);
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SqliteStore, UnopenableLocationKeepsValuesInMemoryWithOneErrorLine) {
  struct Case {
    const char* name;
    fs::path file;
    std::function<void()> prepare;
  };
  const fs::path underAFile = dir / "blocker" / "save.db";
  const fs::path aDirectory = dir / "dir-save.db";
  const std::vector<Case> cases = {
      {"parent is a regular file", underAFile, [&] { WriteBytes(dir / "blocker", "x"); }},
      {"save path is a directory", aDirectory, [&] { fs::create_directories(aDirectory / "inside"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    Log caseLog;
    SqliteKeyValueStore store(c.file, caseLog);
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(caseLog.Lines().size(), 1u);
    EXPECT_EQ(caseLog.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(caseLog.Lines()[0].text.find(c.file.string()), std::string::npos) << caseLog.Lines()[0].text;
    // The run goes on with its values in memory.
    store.SetInt("COINS", 42);
    store.SetString("name", "kept");
    EXPECT_EQ(store.GetInt("COINS"), 42);
    EXPECT_EQ(store.GetString("name"), "kept");
    store.Sync();
    EXPECT_EQ(caseLog.Lines().size(), 1u);
  }
  // Nothing was moved or removed.
  EXPECT_TRUE(fs::is_directory(aDirectory / "inside"));
  EXPECT_EQ(ReadBytes(dir / "blocker"), "x");
}

TEST_F(SqliteStore, SecondOpenOfALiveFileRunsFromMemoryAndLeavesTheFileAlone) {
  {
    SqliteKeyValueStore first(path, log);
    first.SetInt("COINS", 900);

    Log secondLog;
    SqliteKeyValueStore second(path, secondLog);
    EXPECT_FALSE(second.IsPersistent());
    ASSERT_EQ(secondLog.Lines().size(), 1u);
    EXPECT_EQ(secondLog.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(secondLog.Lines()[0].text.find(path.string()), std::string::npos) << secondLog.Lines()[0].text;
    // A locked file is not a damaged one: it stays where it is.
    EXPECT_TRUE(second.SetAsidePath().empty());
    second.SetInt("COINS", 1);
    second.SetInt("written by second", 1);
    EXPECT_EQ(second.GetInt("COINS"), 1);

    first.SetInt("LEVEL_SESSIONS", 3);
    EXPECT_EQ(first.GetInt("COINS"), 900);
  }
  SqliteKeyValueStore reopened(path, log);
  EXPECT_EQ(reopened.GetInt("COINS"), 900);
  EXPECT_EQ(reopened.GetInt("LEVEL_SESSIONS"), 3);
  EXPECT_FALSE(reopened.HasKey("written by second"));
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SqliteStore, SetsStayInTheWalUntilSyncCheckpointsThem) {
  SqliteKeyValueStore store(path, log);
  for (int i = 0; i < 2000; ++i) store.SetInt("k" + std::to_string(i), i);

  // The database file alone (what a power cut could leave) does not have them yet: no Set ran a
  // checkpoint.
  const fs::path before = dir / "before.db";
  fs::copy_file(path, before);
  {
    Log copyLog;
    SqliteKeyValueStore copy(before, copyLog);
    EXPECT_FALSE(copy.HasKey("k0"));
  }
  EXPECT_GT(SizeOr0(Sibling(path, "-wal")), 2000u * 1024u);

  store.Sync();
  EXPECT_EQ(SizeOr0(Sibling(path, "-wal")), 0u);
  const fs::path after = dir / "after.db";
  fs::copy_file(path, after);
  Log copyLog;
  SqliteKeyValueStore copy(after, copyLog);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(copy.GetInt("k" + std::to_string(i), -1), i);
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SqliteStore, ServiceSyncsOnSceneLoadAndQuit) {
  World world;
  world.RegisterScene("GamePlay", [](World&) {});
  auto store = std::make_shared<SqliteKeyValueStore>(path, world.log);
  StoreService::Install(world, store);
  ASSERT_EQ(world.GetService<KeyValueStore>(), store.get());

  const fs::path wal = Sibling(path, "-wal");
  store->SetInt("COINS", 1);
  ASSERT_GT(SizeOr0(wal), 0u);
  world.LoadScene("GamePlay");
  EXPECT_EQ(SizeOr0(wal), 0u);

  store->SetInt("COINS", 2);
  ASSERT_GT(SizeOr0(wal), 0u);
  world.NotifyQuit();
  EXPECT_EQ(SizeOr0(wal), 0u);
}

// --- the crash test ---

// Sets values in a burst and reports each returned Set on `reportFd`, until killed.
[[noreturn]] void WriterProcess(const fs::path& path, int reportFd) {
  Log log;
  SqliteKeyValueStore store(path, log);
  if (!store.IsPersistent()) _exit(2);
  for (int i = 0;; ++i) {
    std::string n = std::to_string(i);
    store.SetInt("int" + n, i);
    store.SetFloat("float" + n, static_cast<float>(i) + 0.5f);
    store.SetString("string" + n, "value " + n);
    store.SetInt("COINS", i);  // one key overwritten again and again
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
  }
}

TEST_F(SqliteStore, NoReturnedSetIsLostWhenTheProcessIsKilled) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    WriterProcess(path, fds[1]);
  }
  close(fds[1]);

  // Let the burst run, then kill it in the middle of its Sets.
  int last = -1, index = 0;
  while (last < 500 && read(fds[0], &index, sizeof index) == sizeof index) last = index;
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Every report already in the pipe is a Set that had returned.
  while (read(fds[0], &index, sizeof index) == sizeof index) last = index;
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself, status " << status;
  ASSERT_GE(last, 500);
  // The values were in the WAL only: reopening has to replay it.
  EXPECT_GT(SizeOr0(Sibling(path, "-wal")), 0u);

  SqliteKeyValueStore store(path, log);
  EXPECT_EQ(log.Lines().size(), 0u);
  for (int i = 0; i <= last; ++i) {
    std::string n = std::to_string(i);
    ASSERT_EQ(store.GetInt("int" + n, -1), i) << n;
    ASSERT_EQ(store.GetFloat("float" + n, -1.0f), static_cast<float>(i) + 0.5f) << n;
    ASSERT_EQ(store.GetString("string" + n), "value " + n) << n;
  }
  // The overwritten key holds the last reported value or one Set beyond it.
  int coins = store.GetInt("COINS", -1);
  EXPECT_TRUE(coins == last || coins == last + 1) << coins << " vs " << last;
}

}  // namespace
}  // namespace rr
