/*
 * Reads the quality file into a list of QualityLevel by way of a table that ties each JSON key to
 * a member and, for numbers, its range. The list keeps the file's order; nothing here sorts it.
 */
#include "content/QualityLevelsLoader.h"

#include <string>

#include "content/FieldReader.h"
#include "content/JsonReader.h"

namespace rr {

ContentResult<std::vector<QualityLevel>> QualityLevelsLoader::Load(const std::filesystem::path& root) {
  return GuardedLoad(std::string(File), [&] {
    using Q = QualityLevel;
    // Built once, on the first call, and shared by later ones. A new setting needs a row here to
    // be read from the file. The name goes through a function instead of a member pointer so that
    // it can insist on non-empty text.
    static const FieldReader<Q> fields{
        FieldReader<Q>::Field("name", [](const JsonReader& f, Q& q) { q.name = f.NonEmptyString(); }).Required(),
        {"renderScale", &Q::renderScale, 0.25f, 1.0f},
        {"smoothUpscale", &Q::smoothUpscale},
        {"msaa", &Q::msaaSamples, 0, 16},
        {"shadows", &Q::shadows},
        {"particles", &Q::particles, 0.0f, 1.0f},
        {"trilinear", &Q::trilinear},
        {"lowDetailModels", &Q::lowDetailModels},
        {"roadside", &Q::roadside, 0.0f, 1.0f},
        {"propDistance", &Q::propDistance, 0.0f, 10000.0f},
        {"shadowDistance", &Q::shadowDistance, 0.0f, 10000.0f},
        {"clouds", &Q::clouds, 0.0f, 1.0f},
        {"headlights", &Q::headlights},
        {"groundDetail", &Q::groundDetail},
    };
    const JsonReader file = JsonReader::Load(root, std::string(File));
    file.AllowOnly({"levels"});
    std::vector<QualityLevel> levels;
    for (const JsonReader& entry : file["levels"].NonEmptyItems()) levels.push_back(fields.Read(entry));
    return levels;
  });
}

}  // namespace rr
