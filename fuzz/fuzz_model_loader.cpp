// Model files (content/models/*.glb) through the model reader: any bytes give a model or the one
// error line. The seeds are shipped models.
#include <cstddef>
#include <cstdint>
#include <span>

#include "content/ModelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)rr::ModelLoader::Parse(std::span<const uint8_t>(data, size), "content/models/fuzz.glb", 6000);
  return 0;
}
