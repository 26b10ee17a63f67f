// A fresh directory under the test binary's folder, removed with everything in it at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace rr::test {

// Gives each instance its own directory below the test binary's scratch folder, and deletes the
// tree in its destructor, so it has to outlive anything that still uses files inside; the two byte
// helpers read and replace whole files in binary mode.
class TempDir {
 public:
  TempDir() {
    std::filesystem::create_directories(RIGRUN_TEST_BINARY_DIR "/scratch");
    std::string pattern = RIGRUN_TEST_BINARY_DIR "/scratch/store-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so afterwards pattern holds the real
    // directory name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path / name; }
  std::filesystem::path path;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace rr::test
