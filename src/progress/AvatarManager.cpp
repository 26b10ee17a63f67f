/*
 * Keeps avatar ownership and the current choice in the save store and looks up prices in the
 * catalogue. A purchase takes two calls in order: CanUserBuyItem checks the balances and takes the
 * coins, then BuyAvatar selects and unlocks without looking at money.
 */
#include "progress/AvatarManager.h"

#include "platform/core/InstanceClaim.h"
#include "platform/core/World.h"
#include "progress/AppDataManager.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStore.h"

namespace rr {

int AvatarManager::GetCurrentAvatarID() const { return SaveStore::GetInt(GetWorld(), SaveKeys::SG_CURRENTAVATAR, 0); }

void AvatarManager::SetCurrentAvatar(int id) { SaveStore::SetInt(GetWorld(), SaveKeys::SG_CURRENTAVATAR, id); }

const UserAvatar* AvatarManager::GetAvatar(int id) const {
  for (const UserAvatar& a : avatars)
    if (a.ID == id) return &a;
  return nullptr;
}

bool AvatarManager::DoesUserOwnAvatar(int avatarID) const {
  // Price 0 counts as owned with no flag stored, except for WATCH, whose zero price must not grant
  // it.
  if (const UserAvatar* a = GetAvatar(avatarID); a && a->type != UserAvatar::BuyType::WATCH && a->price == 0)
    return true;
  return SaveStore::GetFlag(GetWorld(), SaveKeys::SG_ISAVATARUNLOCKED(avatarID));
}

bool AvatarManager::CanUserBuyItem(int coins, int gems) {
  World& world = GetWorld();
  // A negative amount would pay the player; it buys nothing.
  if (coins < 0 || gems < 0 || AppDataManager::COINS(world) < coins || SaveStore::GetInt(world, SaveKeys::SG_GEMS, 0) < gems) {
    world.log.Info("HH");
    return false;
  }
  // An amount of zero skips the write, so coins listeners are not called when nothing was paid.
  if (coins > 0) AppDataManager::SetCOINS(world, AppDataManager::COINS(world) - coins);
  return true;
}

void AvatarManager::BuyAvatar(int avatarID, int, int) {
  SetCurrentAvatar(avatarID);
  UnlockAvatar(avatarID);
}

void AvatarManager::UnlockAvatar(int avatarID) { SaveStore::SetInt(GetWorld(), SaveKeys::SG_ISAVATARUNLOCKED(avatarID), 1); }

void AvatarManager::OnCreate() { ClaimInstance(Instance, *this); }

}  // namespace rr
