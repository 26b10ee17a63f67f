/*
 * Turns the avatar list into UserAvatar values in file order. The first bad entry throws out of
 * the loop, and GuardedLoad hands that error back in place of a partial list.
 */
#include "content/AvatarCatalogueLoader.h"

#include <array>
#include <map>
#include <string>

#include "content/JsonReader.h"

namespace rr {

ContentResult<std::vector<UserAvatar>> AvatarCatalogueLoader::Load(const std::filesystem::path& root) {
  return GuardedLoad(std::string(File), [&] {
    const JsonReader doc = JsonReader::Load(root, std::string(File));
    doc.AllowOnly({"avatars"});
    const JsonReader list = doc["avatars"];
    std::vector<UserAvatar> avatars;
    // Maps each ID to the path of its first entry, so a duplicate's error can name both places and
    // the check for ID 0 needs no second pass.
    std::map<int, std::string> seen;
    for (const JsonReader& entry : list.NonEmptyItems(kMaxAvatars)) {
      entry.AllowOnly({"id", "type", "price"});
      UserAvatar a;
      const JsonReader id = entry["id"];
      a.ID = id.Int(0, 999999);
      // Lookups answer with the first entry of an ID, so a second one could never be shown right.
      if (auto [at, fresh] = seen.emplace(a.ID, id.Path()); !fresh)
        id.Fail("duplicate avatar ID " + std::to_string(a.ID) + " (first at " + at->second + ")");
      static constexpr std::array<std::string_view, 3> kTypes{"WATCH", "SOFT", "HARD"};
      // The dereference relies on ParseBuyType knowing every name in kTypes, so extend both
      // together.
      a.type = *UserAvatar::ParseBuyType(kTypes[entry["type"].OneOf(kTypes)]);
      a.price = entry["price"].Int(0, 1000000000);
      // With an error_code a file system failure gives false instead of throwing, so it is
      // reported against this avatar's ID.
      std::error_code ec;
      const std::string picture = "content/Avatars-assets/" + std::to_string(a.ID) + ".png";
      if (!std::filesystem::is_regular_file(root / picture, ec)) id.Fail(picture + " is missing");
      avatars.push_back(a);
    }
    if (!seen.contains(0)) list.Fail("no avatar with ID 0, the avatar of a new player");
    return avatars;
  });
}

}  // namespace rr
