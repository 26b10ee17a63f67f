// The player avatars in display order (content/catalogue/avatars.json):
//   { "avatars": [ { "id": 0, "type": "SOFT", "price": 0 }, { "id": 7, "type": "WATCH", "price": 1 } ] }
// "type" is WATCH, SOFT (coins) or HARD (gems); "price" 0 makes a SOFT or HARD avatar free.
// Every ID is unique, one of them is 0 (the avatar of a new player), and each has its picture,
// content/Avatars-assets/<id>.png.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "content/ContentResult.h"
#include "progress/UserAvatar.h"

namespace rr {

class AvatarCatalogueLoader {
 public:
  static constexpr std::string_view File = "content/catalogue/avatars.json";
  static constexpr size_t kMaxAvatars = 256;
  // `root` holds content/.
  static ContentResult<std::vector<UserAvatar>> Load(const std::filesystem::path& root);
};

}  // namespace rr
