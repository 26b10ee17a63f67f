// Transactions of both stores: all of a change or none of it, nested ones joining the outer, and
// on SQLite a commit the disk refuses (a file size limit) leaving file and memory as before. A save
// that cannot be written is read; a data folder in use is refused to a second taker.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/core/Log.h"
#include "platform/store/DataDirLock.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/store/StoreTransaction.h"
#include "platform/store/TempDir.h"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

class StoreTransactions : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) store = std::make_unique<SqliteKeyValueStore>(dir / "save.db", log);
    else store = std::make_unique<MemoryKeyValueStore>();
    store->SetInt("COINS", 1000);
  }
  // Reads back what a fresh open sees (the file for SQLite, the same values in memory).
  int Reopened(const char* key) {
    if (!GetParam()) return store->GetInt(key, -1);
    store.reset();
    store = std::make_unique<SqliteKeyValueStore>(dir / "save.db", log);
    return store->GetInt(key, -1);
  }
  TempDir dir;
  Log log;
  std::unique_ptr<KeyValueStore> store;
};

TEST_P(StoreTransactions, AllOfAChangeOrNoneOfItAndNestedOnesJoinTheOuter) {
  {
    StoreTransaction t(store.get());
    store->SetInt("COINS", 400);
    store->SetInt("Vehicle1Unlocked", 1);
    EXPECT_EQ(store->GetInt("COINS"), 400) << "a transaction reads its own writes";
  }  // no commit: rolled back
  EXPECT_EQ(store->GetInt("COINS"), 1000);
  EXPECT_FALSE(store->HasKey("Vehicle1Unlocked"));

  {
    StoreTransaction outer(store.get());
    store->SetInt("COINS", 400);
    {
      StoreTransaction inner(store.get());
      store->SetInt("Vehicle1Unlocked", 1);
      EXPECT_TRUE(inner.Commit());
    }
    outer.Rollback();
  }
  EXPECT_EQ(store->GetInt("COINS"), 1000) << "an inner commit is the outer one's to keep";
  EXPECT_FALSE(store->HasKey("Vehicle1Unlocked"));

  {
    StoreTransaction outer(store.get());
    store->SetInt("COINS", 400);
    { StoreTransaction inner(store.get()); store->SetInt("Vehicle1Unlocked", 1); }  // given up
    EXPECT_FALSE(outer.Commit()) << "a part given up fails the whole";
    EXPECT_FALSE(outer.Error().empty());
  }
  EXPECT_EQ(store->GetInt("COINS"), 1000);

  {
    StoreTransaction t(store.get());
    store->SetInt("COINS", 400);
    store->SetInt("Vehicle1Unlocked", 1);
    store->DeleteKey("NotThere");
    EXPECT_TRUE(t.Commit());
    EXPECT_TRUE(t.Commit()) << "a second Commit gives the first one's answer";
  }
  EXPECT_EQ(Reopened("COINS"), 400);
  EXPECT_EQ(store->GetInt("Vehicle1Unlocked"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTransactions, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqliteTransaction, ACommitTheDiskRefusesKeepsNothingInTheFileOrInMemory) {
  TempDir dir;
  Log log;
  {
    SqliteKeyValueStore store(dir / "save.db", log);
    store.SetInt("COINS", 1000);
    store.Sync();  // the WAL is empty: the next commit must grow a file
    // No file may grow any more, as on a full disk; the signal of a refused write is ignored.
    auto old = signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    StoreTransaction t(&store);
    store.SetInt("COINS", 0);
    store.SetInt("Vehicle1Unlocked", 1);
    const bool committed = t.Commit();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old);
    EXPECT_FALSE(committed);
    EXPECT_FALSE(t.Error().empty());
    EXPECT_EQ(store.GetInt("COINS"), 1000) << "memory shows what the file holds";
    EXPECT_FALSE(store.HasKey("Vehicle1Unlocked"));
    // With room again, the next change saves.
    StoreTransaction again(&store);
    store.SetInt("COINS", 10);
    EXPECT_TRUE(again.Commit());
  }
  SqliteKeyValueStore reopened(dir / "save.db", log);
  EXPECT_EQ(reopened.GetInt("COINS"), 10);
  EXPECT_FALSE(reopened.HasKey("Vehicle1Unlocked"));
}

TEST(SqliteReadOnly, AFileOrFolderThatCannotBeWrittenIsReadAndLeftAsItIs) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
    TempDir dir;
    Log log;
    const fs::path file = dir / "save.db";
    {
      SqliteKeyValueStore store(file, log);
      store.SetInt("COINS", 4321);
      store.SetInt("Vehicle1Unlocked", 1);
    }
    const std::string bytes = ReadBytes(file);
    fs::permissions(folder ? dir.path : file, fs::perms::owner_read | fs::perms::owner_exec);
    {
      SqliteKeyValueStore store(file, log);
      EXPECT_TRUE(store.IsReadOnly());
      EXPECT_FALSE(store.IsPersistent());
      EXPECT_EQ(store.GetInt("COINS"), 4321) << "the progress shows as it is";
      EXPECT_EQ(store.GetInt("Vehicle1Unlocked"), 1);
      StoreTransaction t(&store);
      store.SetInt("COINS", 0);
      EXPECT_TRUE(t.Commit()) << "the run goes on in memory";
      EXPECT_EQ(store.GetInt("COINS"), 0);
    }
    fs::permissions(dir.path, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(file), bytes) << "nothing of the file was lost or changed";
    EXPECT_TRUE(log.Contains("will not be saved this run"));
  }
}

TEST(DataDirLock, ASecondTakerIsRefusedUntilTheFirstLetsGo) {
  TempDir dir;
  std::string error;
  DataDirLock first, second;
  EXPECT_EQ(first.Acquire(dir.path, error), DataDirLock::Result::Locked);
  EXPECT_EQ(second.Acquire(dir.path, error), DataDirLock::Result::HeldByAnother);
  first.Release();
  EXPECT_EQ(second.Acquire(dir.path, error), DataDirLock::Result::Locked);
  EXPECT_EQ(first.Acquire(dir / "missing", error), DataDirLock::Result::Unavailable);
}

}  // namespace
}  // namespace rr::test
