// One change of the saved game that is stored whole or not at all: a purchase, a claim, a
// reward. Every write to the world's store between its creation and Commit goes into one commit;
// the end of the scope without Commit rolls them back. A SaveTransaction made while another is
// open joins it, and the outermost Commit decides.
//
//   SaveTransaction save(world);
//   if (!AppDataManager::TrySpendCOINS(world, price)) return;   // rolled back at the scope's end
//   vehicles.UnlockVehicle(truck);
//   if (!save.Commit()) return;   // the player has been told; the truck is not owned
//   ShowTruckOwned();
//
// What the change shows (the top bar counting the coins) waits for the commit: AfterCommit.
#pragma once

#include <functional>
#include <string>

#include "platform/store/StoreTransaction.h"

namespace rr {

class World;

class SaveTransaction {
 public:
  explicit SaveTransaction(World& world);
  ~SaveTransaction();
  SaveTransaction(const SaveTransaction&) = delete;
  SaveTransaction& operator=(const SaveTransaction&) = delete;

  // True when the change is stored (or, nested, handed to the outer transaction). False when
  // none of it is: every value reads as before, the actions queued by AfterCommit are dropped,
  // and SaveNotices tells the player why.
  bool Commit();
  const std::string& Error() const { return transaction.Error(); }

  // Runs `action` once the outermost open transaction of `world` has committed, at once when none
  // is open, and never when it fails.
  static void AfterCommit(World& world, std::function<void()> action);

 private:
  void End(bool committed);

  World& world;
  StoreTransaction transaction;
  bool ended = false;
};

}  // namespace rr
