// The browser's save is copied out by the page after the frames in which the store stored a
// change: once for any number of changes in a frame, never for a frame without one, never for a
// change that was not stored (a failed or undone transaction).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "desktop/system/SaveFlush.h"
#include "platform/PlatformSetup.h"
#include "platform/core/World.h"
#include "platform/store/FaultyKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/store/StoreTransaction.h"
#include "platform/store/TempDir.h"

namespace rr {
namespace {

struct FlushWorld {
  World world;
  int flushes = 0;
  explicit FlushWorld(const std::function<std::shared_ptr<KeyValueStore>(Log&)>& makeStore) {
    PlatformSetup::InstallHeadless(world, makeStore(world.log));
    SaveFlush::Install(world, [this] { ++flushes; });
  }
  KeyValueStore& Store() { return *world.GetService<KeyValueStore>(); }
};

TEST(SaveFlush, CopiesOnceAFrameAfterTheFramesThatStoredAChange) {
  test::TempDir dir;
  FlushWorld w([&](Log& log) { return std::make_shared<SqliteKeyValueStore>(dir / "save.db", log); });
  w.world.AdvanceFrames(2);
  EXPECT_EQ(w.flushes, 0) << "nothing stored yet";
  w.Store().SetInt("coins", 100);
  w.Store().SetInt("coins", 200);
  w.Store().SetString("truck", "t2");
  w.world.AdvanceFrames(1);
  EXPECT_EQ(w.flushes, 1) << "three writes, one frame: one copy";
  w.world.AdvanceFrames(3);
  EXPECT_EQ(w.flushes, 1) << "frames without a change copy nothing";
  {
    StoreTransaction t(&w.Store());
    w.Store().SetInt("coins", 150);
    w.world.AdvanceFrames(1);
    EXPECT_EQ(w.flushes, 1) << "an open transaction has stored nothing";
    ASSERT_TRUE(t.Commit());
  }
  w.world.AdvanceFrames(1);
  EXPECT_EQ(w.flushes, 2) << "the commit is a stored change";
  {
    StoreTransaction t(&w.Store());
    w.Store().SetInt("coins", 0);
  }  // rolled back
  w.world.AdvanceFrames(1);
  EXPECT_EQ(w.flushes, 2) << "an undone transaction stored nothing";
}

TEST(SaveFlush, AFailedCommitIsNotCopied) {
  auto store = std::make_shared<FaultyKeyValueStore>();
  FlushWorld w([&](Log&) { return store; });
  store->failCommits = true;
  {
    StoreTransaction t(store.get());
    store->SetInt("coins", 1);
    EXPECT_FALSE(t.Commit());
  }
  w.world.AdvanceFrames(1);
  EXPECT_EQ(w.flushes, 0);
  store->failCommits = false;
  {
    StoreTransaction t(store.get());
    store->SetInt("coins", 1);
    EXPECT_TRUE(t.Commit());
  }
  w.world.AdvanceFrames(1);
  EXPECT_EQ(w.flushes, 1);
}

}  // namespace
}  // namespace rr
