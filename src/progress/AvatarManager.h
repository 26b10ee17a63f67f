// The catalogue of player avatars: which one is current, which the player owns, and the coin check
// and charge of a purchase. Ownership and the current avatar live in the store; the catalogue is
// scene content. One per scene that shows avatars; it does not survive a scene change.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/UserAvatar.h"

namespace rr {

class AvatarManager : public Component {
 public:
  static inline Ref<AvatarManager> Instance;

  // In display order. Lookups answer with the first entry of an ID.
  std::vector<UserAvatar> avatars;

  // "SG_CURRENTAVATAR", default 0.
  int GetCurrentAvatarID() const;
  void SetCurrentAvatar(int id);
  // The first entry with this ID, or null.
  const UserAvatar* GetAvatar(int id) const;
  // SOFT and HARD avatars of price 0 are owned by everyone; any avatar whose owned flag is stored
  // is owned. A WATCH avatar only through its flag. An ID not in the catalogue: only its flag.
  bool DoesUserOwnAvatar(int avatarID) const;
  // Checks the coin and gem balances; when both cover the amounts, takes the coins (never the
  // gems) and answers true. Otherwise logs "HH", changes nothing and answers false.
  bool CanUserBuyItem(int coins, int gems);
  // Makes the avatar current and owned. Charges nothing: CanUserBuyItem does that beforehand.
  void BuyAvatar(int avatarID, int coins, int gems);
  void UnlockAvatar(int avatarID);

  // The picture of an avatar, a resource path.
  static std::string Picture(int avatarID) { return "Avatars-assets/" + std::to_string(avatarID); }

  // The first instance registers; a later one destroys its own object.
  void OnCreate() override;
};

}  // namespace rr
