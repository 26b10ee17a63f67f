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
// Catch ContentError once at the top of a loader and turn it into a ContentResult error.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentError.h"
#include "platform/core/Math.h"

namespace rr {

class JsonReader {
 public:
  // Parses `text`; `file` is the name the errors show. Invalid JSON throws with the line and column.
  static JsonReader Parse(std::string_view text, std::string file);
  // Reads and parses root / file; a missing or unreadable file throws. `file` is relative to `root`
  // (normally the folder that holds content/) and is the name the errors show.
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

  // --- arrays ---
  bool IsArray() const { return node->is_array(); }
  // The elements; throws "expected an array" otherwise.
  std::vector<JsonReader> Items() const;
  // As Items, and throws "expected a non-empty array" for [].
  std::vector<JsonReader> NonEmptyItems() const;

  // --- values (each throws "expected ..." with this reader's path) ---
  bool Bool() const;
  // A whole number that fits a 32-bit int (1.0 counts; 1.5 does not).
  int Int() const;
  int Int(int min, int max) const;
  int NonNegativeInt() const;
  // Any finite number.
  float Float() const;
  float PositiveFloat() const;
  float NonNegativeFloat() const;
  std::string String() const;
  std::string NonEmptyString() const;
  // [x, y, z]
  Vec3 Vector3() const;

  // Optional fields: the default when absent, the checked value otherwise.
  bool Get(std::string_view name, bool defaultValue) const;
  int Get(std::string_view name, int defaultValue) const;
  float Get(std::string_view name, float defaultValue) const;
  std::string Get(std::string_view name, const char* defaultValue) const;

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
