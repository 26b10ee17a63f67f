// Opening the save file: whatever bytes sit in save.db (with or without its -wal), the store opens
// it or sets it aside with one line, and then reads and writes. The first byte picks whether the
// rest is the database or the database's write-ahead log next to a good database.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {

// A good save file of a few keys, made once.
std::string GoodSave() {
  const fs::path dir = rr::fuzz::ScratchDir() / "good";
  fs::create_directories(dir);
  {
    rr::Log log;
    rr::SqliteKeyValueStore store(dir / "save.db", log);
    store.SetInt("COINS", 500);
    store.SetFloat("SOUND_VOLUME", 0.5f);
    store.SetString("NAME", "Mule");
    store.Sync();
  }
  std::ifstream in(dir / "save.db", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string good = GoodSave();
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const fs::path dir = rr::fuzz::ScratchDir() / "case";
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (data[0] & 1) {
    rr::fuzz::WriteFile(dir / "save.db", good);
    rr::fuzz::WriteFile(dir / "save.db-wal", bytes);
  } else {
    rr::fuzz::WriteFile(dir / "save.db", bytes);
  }
  rr::Log log;
  rr::SqliteKeyValueStore store(dir / "save.db", log);
  for (const std::string& key : store.Keys()) {
    (void)store.GetInt(key);
    (void)store.GetFloat(key);
    (void)store.GetString(key);
  }
  store.SetInt("COINS", store.GetInt("COINS", 0) + 1);
  store.SetString("NAME", "Mule");
  store.DeleteKey("SOUND_VOLUME");
  store.Sync();
  return 0;
}
