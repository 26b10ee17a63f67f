/*
 * Reads the coin amounts in file order, each from 1 to the largest int, and returns either the
 * full list or the first error.
 */
#include "content/DailyRewardsLoader.h"

#include <limits>
#include <string>

#include "content/JsonReader.h"

namespace rr {

ContentResult<std::vector<int>> DailyRewardsLoader::Load(const std::filesystem::path& root) {
  return GuardedLoad(std::string(File), [&] {
    const JsonReader doc = JsonReader::Load(root, std::string(File));
    doc.AllowOnly({"days"});
    std::vector<int> days;
    for (const JsonReader& day : doc["days"].NonEmptyItems()) days.push_back(day.Int(1, std::numeric_limits<int>::max()));
    return days;
  });
}

}  // namespace rr
