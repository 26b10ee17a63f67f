/*
 * Fills a BuildSettings from one JSON object through a static table that pairs each key with a
 * string member, and hands any failure back as the result's error.
 */
#include "content/BuildSettingsLoader.h"

#include <string>

#include "content/FieldReader.h"
#include "content/JsonReader.h"

namespace rr {

ContentResult<BuildSettings> BuildSettingsLoader::Load(const std::filesystem::path& root) {
  return GuardedLoad(std::string(File), [&] {
    using S = BuildSettings;
    // The table is also the list of allowed keys: one without a row here is refused, while an
    // absent key leaves its member's default in place.
    static const FieldReader<S> fields{
        {"appIdentifier", &S::appIdentifier},
        {"promotedAppIdentifier", &S::promotedAppIdentifier},
        {"publisherName", &S::publisherName},
        {"privacyPageUrl", &S::privacyPageUrl},
        {"storePageUrlPrefix", &S::storePageUrlPrefix},
        {"publisherSearchUrlPrefix", &S::publisherSearchUrlPrefix},
        {"adAndroidGameId", &S::adAndroidGameId},
        {"adIosGameId", &S::adIosGameId},
        {"adAndroidRewardedPlacement", &S::adAndroidRewardedPlacement},
        {"adIosRewardedPlacement", &S::adIosRewardedPlacement},
    };
    return fields.Read(JsonReader::Load(root, std::string(File)));
  });
}

}  // namespace rr
