// A level file: any bytes give a template or the one error line; a template builds a level.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/LevelTemplateLoader.h"
#include "platform/PlatformSetup.h"
#include "platform/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto result = rr::LevelTemplateLoader::TryParse(text, "content/levels/fuzz.json");
  if (!result) return 0;
  rr::World world;
  rr::PlatformSetup::InstallHeadless(world);
  result.value.Instantiate(world);
  world.AdvanceFrames(2);
  return 0;
}
