/*
 * Gives fuzz targets the content root, a file writer and a scratch folder named by process id, so
 * that targets running side by side don't share files.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "content/GameContent.h"

namespace rr::fuzz {

std::filesystem::path ContentRoot() { return GameContent::DefaultRoot(); }

namespace {
struct Scratch {
  Scratch() {
    path = std::filesystem::temp_directory_path() / ("rigrun-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};
}  // namespace

const std::filesystem::path& ScratchDir() {
  // Created on the first call and destroyed at normal exit, which removes the folder.
  static Scratch scratch;
  return scratch.path;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace rr::fuzz
