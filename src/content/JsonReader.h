// Reads content JSON and says exactly where it is wrong. A JsonReader is a view of one value of a
// parsed file that knows its path ("easy[2].levelTime"); every accessor checks the type it expects
// and throws ContentError(file, path, message) when the value is missing or of another kind.
//
//   JsonReader root = JsonReader::Load(contentDir, "content/levels/easy_1.json");
//   float time = root["levelTime"].PositiveFloat();        // required
//   bool farm = root.Get("isFarmLevel", false);             // optional with a default
//   for (const JsonReader& p : root["points"].Items()) p["position"].Vector3();
//   root.AllowOnly({"levelTime", "isFarmLevel", "points"}); // catches misspelt fields
//
// Catch ContentError once at the top of a loader (GuardedLoad in ContentResult.h) and turn it into a
// ContentResult error. Nothing but ContentError leaves a reader: numbers beyond a double, a key given
// twice, a folder or a huge file in place of a file, arrays past their cap are all ContentErrors.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentError.h"
#include "content/ContentResult.h"
#include "platform/core/Math.h"

namespace rr {

class JsonReader {
 public:
  // The largest content file read, the deepest nesting and the default cap of an array's length.
  static constexpr size_t kMaxFileBytes = 4u << 20;
  static constexpr size_t kMaxDepth = 32;
  static constexpr size_t kMaxItems = 1000;

  // Parses `text`; `file` is the name the errors show. Invalid JSON throws with the line and column;
  // a number beyond a double or a key given twice in one object throws with its path.
  static JsonReader Parse(std::string_view text, std::string file);
  // Reads and parses root / file; a missing, unreadable, oversized or non-regular file (a folder)
  // throws. `file` is relative to `root` (normally the folder that holds content/) and is the name
  // the errors show.
  static JsonReader Load(const std::filesystem::path& root, const std::string& file);

  const std::string& File() const { return doc->file; }
  // "" for the root, "easy", "easy[2]", "easy[2].levelTime".
  const std::string& Path() const { return path; }
  const nlohmann::json& Json() const { return *node; }

  // --- objects ---
  bool IsObject() const { return node->is_object(); }
  bool Has(std::string_view name) const;
  // A required field: throws "missing" when absent, "expected an object" when this is no object.
  JsonReader operator[](std::string_view name) const;
  // Throws on any field whose name is not listed, so a misspelt field is an error, not ignored.
  void AllowOnly(std::initializer_list<std::string_view> names) const;
  void AllowOnly(std::span<const std::string_view> names) const;

  // --- arrays ---
  bool IsArray() const { return node->is_array(); }
  // The elements; throws "expected an array" otherwise, and when there are more than `max`.
  std::vector<JsonReader> Items(size_t max = kMaxItems) const;
  // As Items, and throws "expected a non-empty array" for [].
  std::vector<JsonReader> NonEmptyItems(size_t max = kMaxItems) const;

  // --- values (each throws "expected ..." with this reader's path) ---
  bool Bool() const;
  // A whole number that fits a 32-bit int (1.0 counts; 1.5 does not).
  int Int() const;
  int Int(int min, int max) const;
  int NonNegativeInt() const;
  // Any finite number that fits a float.
  float Float() const;
  float PositiveFloat() const;
  float NonNegativeFloat() const;
  // A number from min to max (both included).
  float Float(float min, float max) const;
  std::string String() const;
  std::string NonEmptyString() const;
  // [x, y, z]
  Vec3 Vector3() const;
  // [x, y, z], each from min to max.
  Vec3 Vector3(float min, float max) const;
  // [x, z] (two numbers on the ground).
  Vec2 Vector2() const;
  // The one colour grammar of every content file: "#rrggbb" or "#rrggbbaa" (alpha 1 without aa).
  Color Colour() const;
  // A file named by this string ("content/trucks/trailers.json"): relative, inside content/, no
  // "..", printable, short; throws at this reader's path (the referring file and field) otherwise.
  std::string FileReference() const;
  // Reads the file this string names with `read(reference)`. A file that cannot be read at all is
  // this field's error; any failure inside the named file is that file's, never this one's.
  template <class F>
  auto Referenced(F&& read) const -> decltype(read(std::string())) {
    const std::string reference = FileReference();
    try {
      return ReThrowAsContentError(reference, [&] { return read(reference); });
    } catch (const ContentError& e) {
      if (e.IsUnreadable() && e.File() == reference) Fail(reference + ": " + e.Message());
      throw;
    }
  }
  // The bare name of a file in a known folder, such as a sound clip: letters, digits, _ and -, at
  // most 64 characters, so it cannot reach outside its folder. `what` names it in the error.
  std::string BareName(const char* what) const;
  // A texture a material may name: "" (the plain colour), a texture the renderer draws itself, or
  // an image content/textures/<name>.png under `root` (none: only the renderer's own are known).
  std::string TextureName(const std::filesystem::path* root) const;
  std::string GetTexture(std::string_view name, const char* defaultValue, const std::filesystem::path* root) const;
  // One of `names` (an enumeration's spelling); throws listing them otherwise.
  template <class Names>
  size_t OneOf(const Names& names) const {
    const std::string s = String();
    std::string known;
    size_t i = 0;
    for (const auto& n : names) {
      if (s == n) return i;
      known += known.empty() ? "" : ", ";
      known += n;
      ++i;
    }
    Fail("expected one of " + known);
  }

  // Optional fields: the default when absent, the checked value otherwise.
  bool Get(std::string_view name, bool defaultValue) const;
  int Get(std::string_view name, int defaultValue) const;
  float Get(std::string_view name, float defaultValue) const;
  std::string Get(std::string_view name, const char* defaultValue) const;
  Color Get(std::string_view name, Color defaultValue) const;
  Vec3 Get(std::string_view name, Vec3 defaultValue) const;

  // Throws ContentError at this reader's path (for checks the accessors above do not cover).
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  struct Document {
    std::string file;
    nlohmann::json root;
  };
  JsonReader(std::shared_ptr<const Document> doc, const nlohmann::json* node, std::string path)
      : doc(std::move(doc)), node(node), path(std::move(path)) {}
  void ExpectObject() const;

  std::shared_ptr<const Document> doc;
  const nlohmann::json* node;
  std::string path;
};

}  // namespace rr
