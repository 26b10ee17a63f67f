// The scoped transaction: begin on creation, rollback at the end of the scope unless committed.
#include "platform/store/StoreTransaction.h"

namespace rr {

StoreTransaction::StoreTransaction(KeyValueStore* storeIn) : store(storeIn) {
  if (store) store->BeginTransaction();
  open = true;
}

StoreTransaction::~StoreTransaction() { Rollback(); }

bool StoreTransaction::Commit() {
  if (!open) return committed;
  open = false;
  committed = !store || store->CommitTransaction();
  if (!committed) error = store->CommitError();
  return committed;
}

void StoreTransaction::Rollback() {
  if (!open) return;
  open = false;
  if (store) store->RollbackTransaction();
}

}  // namespace rr
