// A truck file: any bytes give a description or ContentError; a description builds a truck.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "content/ContentError.h"
#include "content/TruckTemplateLoader.h"
#include "platform/PlatformSetup.h"
#include "platform/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Its trailer file is read from the real content, as the game would.
  rr::TruckTemplateLoader loader(rr::fuzz::ContentRoot());
  std::shared_ptr<const rr::TruckTemplateLoader::TruckDescription> truck;
  try {
    truck = loader.ParseDescription(text, "content/trucks/fuzz.json");
  } catch (const rr::ContentError&) {
    return 0;
  }
  rr::World world;
  rr::PlatformSetup::InstallHeadless(world);
  rr::TruckTemplateLoader::BuildTruck(*truck, world.CreateObject("Truck"));
  rr::TruckTemplateLoader::BuildCutSceneTruck(*truck, world.CreateObject("CutSceneTruck"));
  world.AdvanceFrames(2);
  return 0;
}
