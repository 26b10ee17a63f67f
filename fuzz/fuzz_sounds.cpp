// content/sounds/sounds.json through the game's whole content load: any bytes load or give the
// one error line. The other content is the real one, its catalogues cut to one entry a list so a
// run stays quick.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "FuzzSupport.h"
#include "content/GameContent.h"

namespace fs = std::filesystem;

namespace {

fs::path MakeRoot() {
  const fs::path real = rr::fuzz::ContentRoot() / "content";
  const fs::path root = rr::fuzz::ScratchDir() / "sounds-root";
  fs::create_directories(root / "content" / "sounds");
  fs::create_directories(root / "content" / "catalogue");
  for (const char* d : {"levels", "trucks", "settings"}) fs::create_directory_symlink(real / d, root / "content" / d);
  for (const auto& f : fs::directory_iterator(real / "sounds"))
    if (f.path().extension() == ".wav") fs::create_symlink(f.path(), root / "content" / "sounds" / f.path().filename());
  for (const char* c : {"levels.json", "vehicles.json"}) {
    nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(real / "catalogue" / c));
    for (auto& [key, list] : catalogue.items())
      if (list.is_array() && list.size() > 1) list.erase(list.begin() + 1, list.end());
    std::ofstream(root / "content" / "catalogue" / c) << catalogue.dump();
  }
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = MakeRoot();
  rr::fuzz::WriteFile(root / "content" / "sounds" / "sounds.json",
                      std::string_view(reinterpret_cast<const char*>(data), size));
  rr::GameContent content(root);
  (void)content.Load();
  return 0;
}
