// Checked reading of content JSON, with the path of every value kept for the error line.
#include "content/JsonReader.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace rr {

namespace {

// nlohmann's parse error names the byte; a designer wants the line and column.
std::string DescribeParseError(std::string_view text, const nlohmann::json::parse_error& e) {
  size_t line = 1, column = 1;
  const size_t end = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  std::string what = e.what();
  // Keep the library's reason ("syntax error while parsing object - unexpected '}'; ...").
  if (auto at = what.find("column "); at != std::string::npos) {
    if (auto colon = what.find(": ", at); colon != std::string::npos) what = what.substr(colon + 2);
  }
  return "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

std::string JoinNames(std::initializer_list<std::string_view> names) {
  std::string out;
  for (auto n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace

JsonReader JsonReader::Parse(std::string_view text, std::string file) {
  auto doc = std::make_shared<Document>();
  doc->file = std::move(file);
  try {
    doc->root = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(doc->file, "", DescribeParseError(text, e));
  } catch (const nlohmann::json::exception&) {
    // out_of_range: a number beyond a double (1e999).
    throw ContentError(doc->file, "", "a number out of range");
  }
  const nlohmann::json* root = &doc->root;
  return JsonReader(std::move(doc), root, "");
}

JsonReader JsonReader::Load(const std::filesystem::path& root, const std::string& file) {
  std::ifstream in(root / file, std::ios::binary);
  if (!in) throw ContentError(file, "", "cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ContentError(file, "", "cannot read the file");
  return Parse(text.str(), file);
}

void JsonReader::Fail(const std::string& message) const { throw ContentError(doc->file, path, message); }

void JsonReader::ExpectObject() const {
  if (!node->is_object()) Fail("expected an object");
}

bool JsonReader::Has(std::string_view name) const { return node->is_object() && node->contains(name); }

JsonReader JsonReader::operator[](std::string_view name) const {
  ExpectObject();
  std::string childPath = path.empty() ? std::string(name) : path + "." + std::string(name);
  auto it = node->find(name);
  if (it == node->end()) throw ContentError(doc->file, childPath, "missing");
  return JsonReader(doc, &*it, std::move(childPath));
}

void JsonReader::AllowOnly(std::initializer_list<std::string_view> names) const {
  ExpectObject();
  for (auto it = node->begin(); it != node->end(); ++it) {
    bool known = false;
    for (auto n : names) known = known || n == it.key();
    if (!known) {
      std::string childPath = path.empty() ? it.key() : path + "." + it.key();
      throw ContentError(doc->file, childPath, "unknown field (known: " + JoinNames(names) + ")");
    }
  }
}

std::vector<JsonReader> JsonReader::Items() const {
  if (!node->is_array()) Fail("expected an array");
  std::vector<JsonReader> out;
  out.reserve(node->size());
  for (size_t i = 0; i < node->size(); ++i)
    out.push_back(JsonReader(doc, &(*node)[i], path + "[" + std::to_string(i) + "]"));
  return out;
}

std::vector<JsonReader> JsonReader::NonEmptyItems() const {
  auto items = Items();
  if (items.empty()) Fail("expected a non-empty array");
  return items;
}

bool JsonReader::Bool() const {
  if (!node->is_boolean()) Fail("expected true or false");
  return node->get<bool>();
}

int JsonReader::Int() const {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  if (node->is_number_unsigned()) {
    const auto v = node->get<uint64_t>();
    if (v <= static_cast<uint64_t>(kMax)) return static_cast<int>(v);
  } else if (node->is_number_integer()) {
    const auto v = node->get<int64_t>();
    if (v >= kMin && v <= kMax) return static_cast<int>(v);
  } else if (node->is_number_float()) {
    const double v = node->get<double>();
    if (std::isfinite(v) && v == std::floor(v) && v >= kMin && v <= kMax) return static_cast<int>(v);
  }
  Fail("expected a whole number that fits 32 bits");
}

int JsonReader::Int(int min, int max) const {
  const int v = Int();
  if (v < min || v > max) Fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return v;
}

int JsonReader::NonNegativeInt() const {
  const int v = Int();
  if (v < 0) Fail("expected a whole number of 0 or more");
  return v;
}

float JsonReader::Float() const {
  if (!node->is_number()) Fail("expected a number");
  const double v = node->get<double>();
  if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) Fail("expected a number within float range");
  return static_cast<float>(v);
}

float JsonReader::PositiveFloat() const {
  const float v = Float();
  if (!(v > 0.0f)) Fail("expected a positive number");
  return v;
}

float JsonReader::NonNegativeFloat() const {
  const float v = Float();
  if (v < 0.0f) Fail("expected a number of 0 or more");
  return v;
}

std::string JsonReader::String() const {
  if (!node->is_string()) Fail("expected a string");
  return node->get<std::string>();
}

std::string JsonReader::NonEmptyString() const {
  std::string s = String();
  if (s.empty()) Fail("expected a non-empty string");
  return s;
}

Vec3 JsonReader::Vector3() const {
  if (!node->is_array() || node->size() != 3) Fail("expected [x, y, z]");
  auto items = Items();
  return Vec3(items[0].Float(), items[1].Float(), items[2].Float());
}

bool JsonReader::Get(std::string_view name, bool defaultValue) const {
  return Has(name) ? (*this)[name].Bool() : (ExpectObject(), defaultValue);
}

int JsonReader::Get(std::string_view name, int defaultValue) const {
  return Has(name) ? (*this)[name].Int() : (ExpectObject(), defaultValue);
}

float JsonReader::Get(std::string_view name, float defaultValue) const {
  return Has(name) ? (*this)[name].Float() : (ExpectObject(), defaultValue);
}

std::string JsonReader::Get(std::string_view name, const char* defaultValue) const {
  return Has(name) ? (*this)[name].String() : (ExpectObject(), std::string(defaultValue));
}

}  // namespace rr
