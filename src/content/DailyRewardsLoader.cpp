#include "content/DailyRewardsLoader.h"

#include <limits>
#include <string>

#include "content/JsonReader.h"

namespace rr {

ContentResult<std::vector<int>> DailyRewardsLoader::Load(const std::filesystem::path& root) {
  ContentResult<std::vector<int>> result;
  try {
    const JsonReader doc = JsonReader::Load(root, std::string(File));
    doc.AllowOnly({"days"});
    for (const JsonReader& day : doc["days"].NonEmptyItems())
      result.value.push_back(day.Int(1, std::numeric_limits<int>::max()));
  } catch (const ContentError& e) {
    result.value.clear();
    result.error = e.what();
  }
  return result;
}

}  // namespace rr
