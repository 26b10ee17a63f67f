// Checked reading of content JSON, with the path of every value kept for the error line.
#include "content/JsonReader.h"
#include "platform/render/TextureNames.h"

#include <cfloat>
#include <cstdio>
#include <optional>
#include <set>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace rr {

namespace {

// nlohmann's errors name the byte; a designer wants the line and column.
std::string LineAndColumn(std::string_view text, size_t byte) {
  size_t line = 1, column = 1;
  const size_t end = std::min<size_t>(byte > 0 ? byte - 1 : 0, text.size());
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string DescribeParseError(std::string_view text, size_t byte, const std::string& reason) {
  // The library's message carries its own position, so the text up to the ": " after "column " is
  // cut to avoid giving it twice. A message without that pattern is kept whole.
  std::string what = reason;
  // Keep the library's reason ("syntax error while parsing object - unexpected '}'; ...").
  if (auto at = what.find("column "); at != std::string::npos) {
    if (auto colon = what.find(": ", at); colon != std::string::npos) what = what.substr(colon + 2);
  }
  return "invalid JSON at " + LineAndColumn(text, byte) + ": " + what;
}

// Builds the document as nlohmann's own DOM parser does, and keeps the path of the value being
// read, so a number beyond a double or a key given twice is reported with its field.
class TrackingSax {
 public:
  using json = nlohmann::json;
  // The DOM parser writes straight into root, and file is kept by reference, so both must outlive
  // this object. Passing false turns off the DOM parser's own throwing on parse errors.
  TrackingSax(json& root, std::string_view text, const std::string& file) : dom(root, false), text(text), file(file) {}

  bool null() { return Value() && dom.null(); }
  bool boolean(bool v) { return Value() && dom.boolean(v); }
  bool number_integer(json::number_integer_t v) { return Value() && dom.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Value() && dom.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return Value() && dom.number_float(v, s); }
  bool string(json::string_t& v) { return Value() && dom.string(v); }
  bool binary(json::binary_t& v) { return Value() && dom.binary(v); }
  bool start_object(size_t n) {
    // The order matters: Value() counts this object in its parent's frame before Enter pushes the
    // new one. The other way round, a nested array would count itself as its own first element.
    // Returning false makes nlohmann stop parsing.
    if (!Value() || !Enter(false)) return false;
    return dom.start_object(n);
  }
  bool key(json::string_t& k) {
    Frame& f = frames.back();
    // Stored before the duplicate test, so that Path() ends in the repeated key. Without the test
    // the DOM would quietly let the later value replace the earlier one.
    f.key = k;
    if (!f.keys.insert(k).second) {
      error = ContentError(file, Path(), "appears twice in one object");
      return false;
    }
    return dom.key(k);
  }
  bool end_object() {
    frames.pop_back();
    return dom.end_object();
  }
  bool start_array(size_t n) {
    if (!Value() || !Enter(true)) return false;
    return dom.start_array(n);
  }
  bool end_array() {
    frames.pop_back();
    return dom.end_array();
  }
  // An overflowing number arrives here in place of number_float, so Value() has not counted it and
  // PendingPath must name it. In [1,1e999] the 1 has set next to 1, giving the path [1]. The error
  // comes at byte 8 with a token of 5 characters, so 8 + 1 - 5 = 4 is the column where 1e999
  // begins. The min keeps the unsigned subtraction from wrapping.
  bool parse_error(size_t byte, const std::string& token, const nlohmann::json::exception& e) {
    // The number's first character: the error comes when the whole token has been read.
    if (dynamic_cast<const nlohmann::json::out_of_range*>(&e))
      error = ContentError(file, PendingPath(),
                           "a number too large to read, at " + LineAndColumn(text, byte + 1 - std::min(byte, token.size())));
    else
      error = ContentError(file, "", DescribeParseError(text, byte, e.what()));
    return false;
  }

  std::optional<ContentError> error;

 private:
  struct Frame {
    bool array = false;
    size_t next = 0;  // arrays: the index of the next element
    std::string key;  // objects: the key being read
    std::set<std::string> keys;
  };

  // A value starts: in an array it is the next element.
  bool Value() {
    if (!frames.empty() && frames.back().array) ++frames.back().next;
    return true;
  }
  bool Enter(bool array) {
    // Counts the containers already open, so 32 may be nested and the 33rd is refused. Value() has
    // run for the new one by now, hence Path() and not PendingPath().
    if (frames.size() >= JsonReader::kMaxDepth) {
      error = ContentError(file, Path(), "nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels");
      return false;
    }
    Frame f;
    f.array = array;
    frames.push_back(std::move(f));
    return true;
  }
  // Joins the frames outermost first: an object at key "easy", an array with next = 3 and an
  // object at key "levelTime" give "easy[2].levelTime".
  std::string PathUpTo(size_t count, bool pending) const {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
      const Frame& f = frames[i];
      if (f.array) {
        // Inside the frame the element being read is the one before `next`, except at a value
        // that failed before it began.
        const bool last = i + 1 == count;
        const size_t index = last && pending ? f.next : (f.next > 0 ? f.next - 1 : 0);
        out += "[" + std::to_string(index) + "]";
      } else {
        if (!out.empty()) out += ".";
        out += f.key;
      }
    }
    return out;
  }
  std::string Path() const { return PathUpTo(frames.size(), false); }
  std::string PendingPath() const { return PathUpTo(frames.size(), true); }

  nlohmann::detail::json_sax_dom_parser<json> dom;
  std::string_view text;
  const std::string& file;
  std::vector<Frame> frames;
};

// A bound as a designer writes it: 0.5, 20, 1e+06.
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string JoinNames(std::span<const std::string_view> names) {
  std::string out;
  for (auto n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace

JsonReader JsonReader::Parse(std::string_view text, std::string file) {
  // Readers keep a raw pointer into this document, so it lives behind a shared_ptr that they share
  // and stays at one address.
  auto doc = std::make_shared<Document>();
  doc->file = std::move(file);
  if (text.size() > kMaxFileBytes)
    throw ContentError(doc->file, "", "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
  TrackingSax sax(doc->root, text, doc->file);
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(doc->file, "", std::string("invalid JSON: ") + e.what());
  }
  // Goes before the test of ok: the error kept by sax tells the field or position, the plain
  // message below does not.
  if (sax.error) throw *sax.error;
  if (!ok) throw ContentError(doc->file, "", "invalid JSON");
  // Taken before doc is moved away; written inside the call, it could be read after the move had
  // emptied doc.
  const nlohmann::json* root = &doc->root;
  return JsonReader(std::move(doc), root, "");
}

// Failures to get at the file are thrown as Unreadable, while errors in its text come from Parse
// as ordinary ones. Referenced relies on the difference to blame the field that names the file.
JsonReader JsonReader::Load(const std::filesystem::path& root, const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path path = root / file;
  const fs::file_status status = fs::status(path, ec);
  // Tested before opening, as opening a pipe could block and some platforms let a folder open as a
  // stream. A path that does not exist passes these tests and fails at the open below.
  if (fs::is_directory(status)) throw ContentError::Unreadable(file, "is a folder, not a file");
  if (fs::exists(status) && !fs::is_regular_file(status)) throw ContentError::Unreadable(file, "is not a regular file");
  if (fs::is_regular_file(status)) {
    const auto size = fs::file_size(path, ec);
    if (!ec && size > kMaxFileBytes)
      throw ContentError::Unreadable(file, "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError::Unreadable(file, "cannot open the file");
  std::ostringstream text;
  // An empty file sets the failure flag on text, not on in, so it goes on to Parse and is reported
  // there as invalid JSON.
  text << in.rdbuf();
  if (in.bad()) throw ContentError::Unreadable(file, "cannot read the file");
  return Parse(text.str(), file);
}

void JsonReader::Fail(const std::string& message) const { throw ContentError(doc->file, path, message); }

void JsonReader::ExpectObject() const {
  if (!node->is_object()) Fail("expected an object");
}

// False for a value that is no object, which is why the Get overloads call ExpectObject before
// giving their default. A field set to null counts as present, so its accessor rejects it and the
// default is not used.
bool JsonReader::Has(std::string_view name) const { return node->is_object() && node->contains(name); }

JsonReader JsonReader::operator[](std::string_view name) const {
  // On a non-object find would return end(), and the wrong type would be reported as a missing
  // field.
  ExpectObject();
  std::string childPath = path.empty() ? std::string(name) : path + "." + std::string(name);
  auto it = node->find(name);
  if (it == node->end()) throw ContentError(doc->file, childPath, "missing");
  // The child shares the document, so it stays valid after this reader is gone.
  return JsonReader(doc, &*it, std::move(childPath));
}

void JsonReader::AllowOnly(std::initializer_list<std::string_view> names) const {
  AllowOnly(std::span<const std::string_view>(names.begin(), names.size()));
}

void JsonReader::AllowOnly(std::span<const std::string_view> names) const {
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

std::vector<JsonReader> JsonReader::Items(size_t max) const {
  if (!node->is_array()) Fail("expected an array");
  if (node->size() > max)
    Fail("has " + std::to_string(node->size()) + " items; at most " + std::to_string(max) + " are allowed");
  std::vector<JsonReader> out;
  out.reserve(node->size());
  for (size_t i = 0; i < node->size(); ++i)
    out.push_back(JsonReader(doc, &(*node)[i], path + "[" + std::to_string(i) + "]"));
  return out;
}

std::vector<JsonReader> JsonReader::NonEmptyItems(size_t max) const {
  auto items = Items(max);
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
  // nlohmann stores a whole number without a minus sign as unsigned and answers yes to
  // is_number_integer for both kinds, so unsigned is asked first. A value that fails its range
  // test, such as 3000000000, drops out of the chain to Fail, which does not return.
  if (node->is_number_unsigned()) {
    const auto v = node->get<uint64_t>();
    if (v <= static_cast<uint64_t>(kMax)) return static_cast<int>(v);
  } else if (node->is_number_integer()) {
    const auto v = node->get<int64_t>();
    if (v >= kMin && v <= kMax) return static_cast<int>(v);
  } else if (node->is_number_float()) {
    const double v = node->get<double>();
    // The range is tested as a double before the cast, since casting a double outside int's range
    // is undefined. 1e3 passes as 1000; 1.5 differs from its floor and fails.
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
  // Tested after narrowing, so a tiny value such as 1e-50, which becomes 0 as a float, is refused
  // too.
  if (!(v > 0.0f)) Fail("expected a positive number");
  return v;
}

float JsonReader::NonNegativeFloat() const {
  const float v = Float();
  if (v < 0.0f) Fail("expected a number of 0 or more");
  return v;
}

float JsonReader::Float(float min, float max) const {
  const float v = Float();
  // Compared as floats, so a 0.1 in the file meets a minimum of 0.1f; as a double it would lie
  // just below that bound.
  if (!(v >= min && v <= max)) Fail("expected a number from " + Number(min) + " to " + Number(max));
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
  // The size test keeps the indexing in range. A wrong component then fails with its own path,
  // such as "position[1]".
  if (!node->is_array() || node->size() != 3) Fail("expected [x, y, z]");
  auto items = Items();
  return Vec3(items[0].Float(), items[1].Float(), items[2].Float());
}

Vec3 JsonReader::Vector3(float min, float max) const {
  if (!node->is_array() || node->size() != 3) Fail("expected [x, y, z]");
  auto items = Items();
  return Vec3(items[0].Float(min, max), items[1].Float(min, max), items[2].Float(min, max));
}

Vec2 JsonReader::Vector2() const {
  if (!node->is_array() || node->size() != 2) Fail("expected [x, z]");
  auto items = Items();
  return Vec2(items[0].Float(), items[1].Float());
}

Color JsonReader::Colour() const {
  const std::string s = String();
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  constexpr const char* kGrammar = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail(kGrammar);
  float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // The length test above leaves whole pairs, so s[i + 1] is in range. "#ff8000" gives 255/255 =
  // 1, 128/255 = 0.502 and 0, and alpha keeps its starting 1.
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    const int hi = hex(s[i]), lo = hex(s[i + 1]);
    if (hi < 0 || lo < 0) Fail(kGrammar);
    c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {c[0], c[1], c[2], c[3]};
}

std::string JsonReader::FileReference() const {
  constexpr size_t kMaxLength = 200;
  const std::string s = NonEmptyString();
  if (s.size() > kMaxLength)
    Fail("a file name of " + std::to_string(s.size()) + " characters (at most " + std::to_string(kMaxLength) + ")");
  // Read as unsigned so that UTF-8 bytes from 0x80 up do not look like control characters. A
  // backslash separates folders on some platforms and is part of a name on others.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f || c == '\\') Fail("a file name with a control character or a backslash");
  const std::filesystem::path p(s);
  bool up = false;
  // Compares whole path parts, so "content/a..b.json" passes and "content/../b.json" does not.
  for (const auto& part : p) up = up || part == "..";
  if (p.is_absolute() || up || s.rfind("content/", 0) != 0)
    Fail("\"" + s + "\" is not a file under content/ (write \"content/...\", without \"..\")");
  return s;
}

std::string JsonReader::BareName(const char* what) const {
  const std::string name = NonEmptyString();
  if (name.size() > 64 || name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") !=
                              std::string::npos)
    Fail(std::string("expected the bare name of ") + what + " (letters, digits, _ and -, at most 64)");
  return name;
}

std::string JsonReader::TextureName(const std::filesystem::path* root) const {
  const std::string s = String();
  if (s.empty() || TextureNames::IsProcedural(s)) return s;
  const bool bare = s.size() <= 64 && s.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") == std::string::npos;
  std::error_code ec;
  // A null root ends the test before it is dereferenced, and with ec a failing lookup counts as no
  // such image instead of throwing.
  if (bare && root && std::filesystem::is_regular_file(*root / "content" / "textures" / (s + ".png"), ec)) return s;
  std::string known;
  for (std::string_view n : TextureNames::Procedural) known += (known.empty() ? "" : ", ") + std::string(n);
  Fail("no texture \"" + s + "\" (known: " + known + ", or an image content/textures/<name>.png)");
}

std::string JsonReader::GetTexture(std::string_view name, const char* defaultValue,
                                   const std::filesystem::path* root) const {
  // Has is false both for a missing field and for a non-object; the comma expression runs
  // ExpectObject to throw in the second case. The default is returned without going through
  // TextureName. The Get overloads below follow the same pattern.
  return Has(name) ? (*this)[name].TextureName(root) : (ExpectObject(), std::string(defaultValue));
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

// Taking const char* keeps a literal default on this overload; with a std::string parameter the
// literal would prefer the conversion to bool.
std::string JsonReader::Get(std::string_view name, const char* defaultValue) const {
  return Has(name) ? (*this)[name].String() : (ExpectObject(), std::string(defaultValue));
}

Color JsonReader::Get(std::string_view name, Color defaultValue) const {
  return Has(name) ? (*this)[name].Colour() : (ExpectObject(), defaultValue);
}

Vec3 JsonReader::Get(std::string_view name, Vec3 defaultValue) const {
  return Has(name) ? (*this)[name].Vector3() : (ExpectObject(), defaultValue);
}

}  // namespace rr
