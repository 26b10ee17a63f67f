// A transaction of a KeyValueStore for the length of a scope: every write between its creation and
// Commit is stored in one commit, or not at all. Ending the scope without Commit rolls the writes
// back; a transaction made inside another joins it, and the outermost Commit decides.
//
//   StoreTransaction t(store);
//   store.SetInt("COINS", coins - price);
//   store.SetInt("Vehicle1Unlocked", 1);
//   if (!t.Commit()) Tell(t.Error());   // nothing of it is stored, nor shown
#pragma once

#include <string>

#include "platform/store/KeyValueStore.h"

namespace rr {

class StoreTransaction {
 public:
  // A null store: writes go nowhere and Commit succeeds.
  explicit StoreTransaction(KeyValueStore* store);
  ~StoreTransaction();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  // True when the writes are stored (for a nested transaction: handed to the outer one). False
  // when nothing of them is; Error() says why. A second Commit gives the first one's answer.
  bool Commit();
  // Undoes the writes now (otherwise the end of the scope does, unless committed).
  void Rollback();
  const std::string& Error() const { return error; }

 private:
  KeyValueStore* store;
  bool open = false;
  bool committed = false;
  std::string error;
};

}  // namespace rr
