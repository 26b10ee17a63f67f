// Linked GL programs kept on disk as the driver's own binaries (glGetProgramBinary), so that a
// later start hands them back to the driver instead of compiling GLSL again. One file a program,
// named by a hash of the driver and the sources; each file says which driver made it, for which
// sources, and carries a checksum. A file that is damaged, cut short, from another driver or for
// other sources is never handed out: it is removed, and the program is built and stored afresh.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

class GlProgramCache {
 public:
  struct Binary {
    unsigned format = 0;
    std::vector<uint8_t> bytes;
  };

  // `dir` is made on the first Store. `driver` names the GL driver and its version.
  GlProgramCache(std::filesystem::path dir, std::string driver) : dir(std::move(dir)), driver(std::move(driver)) {}

  // The binary stored for these sources by this driver, if a whole one is there.
  std::optional<Binary> Find(std::string_view sources) const;
  // Writes the binary (through a temporary file, so that a crash leaves no half file). False
  // when the folder or file cannot be written; the game goes on without the cache.
  bool Store(std::string_view sources, const Binary& binary) const;
  // Removes the file of these sources (one the driver refused).
  void Forget(std::string_view sources) const;
  std::filesystem::path FileFor(std::string_view sources) const;
  const std::filesystem::path& Dir() const { return dir; }

 private:
  std::filesystem::path dir;
  std::string driver;
};

}  // namespace rr
