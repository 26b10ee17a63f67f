// The level and truck catalogues: any bytes give catalogues or the one error line. The first byte
// picks the catalogue; the files they name come back as empty templates.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/CatalogueLoader.h"
#include "content/TemplateFactory.h"

namespace {

class EmptyTemplates : public rr::TemplateFactory {
 public:
  rr::ObjectTemplate LevelTemplate(const std::string&) override { return {}; }
  rr::ObjectTemplate VehicleTemplate(const std::string&) override { return {}; }
  rr::ObjectTemplate CutSceneTruckTemplate(const std::string&) override { return {}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  EmptyTemplates factory;
  rr::CatalogueLoader loader(".", factory);
  if (data[0] & 1)
    (void)loader.ParseVehicles(text, std::string(rr::CatalogueLoader::VehiclesFile));
  else
    (void)loader.ParseLevels(text, std::string(rr::CatalogueLoader::LevelsFile));
  return 0;
}
