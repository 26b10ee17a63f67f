/*
 * Reads the quality levels in file order, starting each from a default QualityLevel so omitted
 * settings keep its defaults. A value out of range stops the whole read with an error, so a caller
 * never gets a partial list.
 */
#include "content/QualityLevelsLoader.h"

#include "content/JsonReader.h"

namespace rr {

std::vector<QualityLevel> QualityLevelsLoader::Load(const std::filesystem::path& root) {
  const JsonReader file = JsonReader::Load(root, File);
  file.AllowOnly({"levels"});
  std::vector<QualityLevel> levels;
  for (const JsonReader& entry : file["levels"].NonEmptyItems()) {
    entry.AllowOnly({"name", "renderScale", "smoothUpscale", "msaa", "shadows", "particles", "trilinear"});
    QualityLevel q;
    q.name = entry["name"].NonEmptyString();
    q.renderScale = entry.Get("renderScale", q.renderScale);
    if (q.renderScale < 0.25f || q.renderScale > 1.0f) entry["renderScale"].Fail("expected a number from 0.25 to 1");
    q.smoothUpscale = entry.Get("smoothUpscale", q.smoothUpscale);
    // A level without msaa keeps the default sample count; a given one must lie from 0 to 16.
    q.msaaSamples = entry.Has("msaa") ? entry["msaa"].Int(0, 16) : q.msaaSamples;
    q.shadows = entry.Get("shadows", q.shadows);
    q.particles = entry.Get("particles", q.particles);
    if (q.particles < 0.0f || q.particles > 1.0f) entry["particles"].Fail("expected a number from 0 to 1");
    q.trilinear = entry.Get("trilinear", q.trilinear);
    levels.push_back(std::move(q));
  }
  return levels;
}

}  // namespace rr
