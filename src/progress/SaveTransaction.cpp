// The game's transactions over the store, with the actions that wait for their commit.
#include "progress/SaveTransaction.h"

#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "progress/SaveNotices.h"

namespace rr {

namespace {

// The open transactions of one world: how deep they nest and what waits for the outermost.
struct OpenSaves {
  int depth = 0;
  bool failed = false;
  std::vector<std::function<void()>> afterCommit;

  static OpenSaves& Of(World& world) {
    if (auto* open = world.GetService<OpenSaves>()) return *open;
    world.SetService(std::make_shared<OpenSaves>());
    return *world.GetService<OpenSaves>();
  }
};

}  // namespace

SaveTransaction::SaveTransaction(World& worldIn)
    : world(worldIn), transaction(worldIn.GetService<KeyValueStore>()) {
  OpenSaves& open = OpenSaves::Of(world);
  if (open.depth++ == 0) {
    open.failed = false;
    open.afterCommit.clear();
  }
}

SaveTransaction::~SaveTransaction() {
  if (!ended) {
    transaction.Rollback();
    End(false);
  }
}

bool SaveTransaction::Commit() {
  if (ended) return false;
  const bool committed = transaction.Commit();
  End(committed);
  return committed;
}

void SaveTransaction::End(bool committed) {
  ended = true;
  OpenSaves& open = OpenSaves::Of(world);
  if (!committed) open.failed = true;
  if (--open.depth > 0) return;
  auto actions = std::move(open.afterCommit);
  open.afterCommit.clear();
  if (!committed) {
    // A scope left without Commit is a change given up (too few coins), not a failure to tell.
    if (!transaction.Error().empty()) SaveNotices::Of(world).ReportFailure(transaction.Error());
    return;
  }
  if (open.failed) return;
  for (auto& action : actions) action();
}

void SaveTransaction::AfterCommit(World& world, std::function<void()> action) {
  OpenSaves& open = OpenSaves::Of(world);
  if (open.depth == 0) action();
  else open.afterCommit.push_back(std::move(action));
}

}  // namespace rr
