// The nesting of transactions: only the outermost level reaches the store.
#include "platform/store/KeyValueStore.h"

namespace rr {

void KeyValueStore::BeginTransaction() {
  if (depth++ == 0) {
    // Reset only at the outermost Begin, so an inner rollback's mark lasts until the outermost
    // level ends.
    doomed = false;
    BeginOuter();
  }
}

bool KeyValueStore::CommitTransaction() {
  if (depth == 0) return true;
  if (--depth > 0) return !doomed;
  if (doomed) {
    RollbackOuter();
    commitError = "part of the change was undone";
    return false;
  }
  std::string error;
  if (CommitOuter(error)) {
    ++storedChanges;
    return true;
  }
  // RollbackOuter is not called here: a CommitOuter that gives false must already have put the
  // values back itself.
  commitError = error.empty() ? "the save file could not be written" : error;
  return false;
}

void KeyValueStore::RollbackTransaction() {
  if (depth == 0) return;
  if (--depth > 0) {
    doomed = true;
    return;
  }
  RollbackOuter();
}

}  // namespace rr
