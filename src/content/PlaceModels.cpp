/*
 * Gets collision boxes out of a model's node table. Colliders reads just enough of the file, hands
 * those bytes to ParseColliders and caches the result; ParseColliders checks the layout and turns
 * each Collider node's translation and scale into a centre and half size.
 */
#include "content/PlaceModels.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "content/ContentError.h"
#include "content/JsonReader.h"
#include "content/ModelLoader.h"

namespace rr {

namespace {

// Copies the bytes because `at` need not be aligned for a uint32_t. The caller makes sure four
// bytes are there.
uint32_t Word(std::string_view bytes, size_t at) {
  uint32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

}  // namespace

std::vector<PlaceModels::Box> PlaceModels::ParseColliders(std::string_view bytes, const std::string& file) {
  // A binary glTF: a 12-byte header, then the JSON chunk (length, "JSON", text).
  constexpr uint32_t kJsonChunk = 0x4E4F534A;
  if (bytes.size() < 20 || bytes.substr(0, 4) != "glTF") throw ContentError(file, "", "not a glTF binary file");
  const uint32_t length = Word(bytes, 12);
  // Subtracting from the size, already at least 20, cannot wrap, whereas adding 20 to a huge
  // length could. A 100-byte file allows a length up to 80.
  if (Word(bytes, 16) != kJsonChunk || length > bytes.size() - 20)
    throw ContentError(file, "", "no JSON chunk where a glTF binary file has it");
  const JsonReader doc = JsonReader::Parse(bytes.substr(20, length), file);
  std::vector<Box> out;
  if (!doc.Has("nodes")) return out;
  for (const JsonReader& n : doc["nodes"].Items()) {
    if (!n.Has("name") || !n["name"].String().starts_with("Collider")) continue;
    Box b;
    b.name = n["name"].String();
    if (n.Has("rotation")) {
      // The fourth number is the cosine of half the turn, so 0.9999 lets through about 1.6
      // degrees. The sign is dropped because a quaternion and its negative are the same rotation.
      const auto& q = n["rotation"].Json();
      if (!q.is_array() || q.size() != 4 || std::abs(q[3].get<double>()) < 0.9999)
        n["rotation"].Fail("a collision box is upright and square to the place, not turned");
    }
    if (n.Has("translation")) b.center = n["translation"].Vector3(-1e4f, 1e4f);
    if (!n.Has("scale")) n.Fail("a collision box needs its half size as its scale");
    b.half = n["scale"].Vector3(1e-3f, 1e4f);
    out.push_back(std::move(b));
  }
  return out;
}

const std::vector<PlaceModels::Box>& PlaceModels::Colliders(const std::filesystem::path& root, std::string_view model) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, std::string>, std::vector<Box>> cache;
  const std::scoped_lock lock(mutex);
  const auto key = std::make_pair(root.string(), std::string(model));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const std::string file = ModelLoader::File(model, ModelLoader::Detail::Full);
  std::ifstream in(root / file, std::ios::binary);
  if (!in) throw ContentError::Unreadable(file, "no such model file");
  // The header and the JSON chunk are all that is read.
  char header[20];
  if (!in.read(header, sizeof header)) throw ContentError(file, "", "not a glTF binary file");
  const std::string_view head(header, sizeof header);
  const uint32_t length = Word(head, 12);
  // Checked before the resize, so a corrupt length cannot ask for gigabytes.
  if (length > (1u << 20)) throw ContentError(file, "", "a node table too large for a model");
  std::string bytes(head);
  bytes.resize(20 + length);
  if (!in.read(bytes.data() + 20, length)) throw ContentError(file, "", "truncated JSON chunk");
  // The right side runs first, so a throw leaves no entry and the next call reads the file again.
  // The returned reference outlives the lock because map entries stay put and none is erased or
  // changed.
  return cache[key] = ParseColliders(bytes, file);
}

}  // namespace rr
