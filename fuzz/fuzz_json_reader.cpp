// The content JSON reader: any text parses or gives ContentError, and every accessor on any value
// either answers or throws ContentError. Anything else escaping is a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/ContentError.h"
#include "content/JsonReader.h"

namespace {

template <class F>
void Try(F&& f) {
  try {
    f();
  } catch (const rr::ContentError&) {
  }
}

void Walk(const rr::JsonReader& r, int depth) {
  Try([&] { (void)r.Bool(); });
  Try([&] { (void)r.Int(); });
  Try([&] { (void)r.Int(-5, 5); });
  Try([&] { (void)r.NonNegativeInt(); });
  Try([&] { (void)r.Float(); });
  Try([&] { (void)r.PositiveFloat(); });
  Try([&] { (void)r.NonNegativeFloat(); });
  Try([&] { (void)r.NonEmptyString(); });
  Try([&] { (void)r.Vector3(); });
  Try([&] { r.AllowOnly({"a", "b"}); });
  if (depth > 8) return;
  Try([&] {
    for (const rr::JsonReader& item : r.Items()) Walk(item, depth + 1);
  });
  if (r.IsObject())
    for (const auto& item : r.Json().items()) {
      const std::string key = item.key();
      Try([&] { Walk(r[key], depth + 1); });
      Try([&] { (void)r.Get(key, 1); });
      Try([&] { (void)r.Get(key, 1.0f); });
      Try([&] { (void)r.Get(key, true); });
      Try([&] { (void)r.Get(key, "x"); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Try([&] { Walk(rr::JsonReader::Parse(text, "content/fuzz.json"), 0); });
  return 0;
}
