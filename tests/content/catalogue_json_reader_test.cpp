// The checked JSON reader every content loader is built on: what each accessor accepts, and the
// path it reports when it does not.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>

#include "content/JsonReader.h"

namespace rr {
namespace {

// The ContentError a call throws, or a failure when it throws none.
template <class F>
ContentError ErrorOf(F&& f) {
  // Only a ContentError is caught; another exception type passes through and fails the test under
  // its own message. The value the call returns is dropped, as just the throw matters.
  try {
    f();
  } catch (const ContentError& e) {
    return e;
  }
  // This records the failure without returning, which an ASSERT could not do in a function that
  // returns a value. The placeholder error below then lets the caller finish its comparison.
  ADD_FAILURE() << "no ContentError thrown";
  return ContentError("", "", "");
}

// The limits are tried on both sides: 2147483647 is accepted and 2147483648 is not. A number
// written 3.0 counts as whole, while 1.5, true and the text "4" are refused with one and the same
// message.
TEST(JsonReader, WholeNumbersMustBeWholeAndFit32Bits) {
  struct Row {
    const char* json;
    bool ok;
    int value;
  };
  const Row rows[] = {
      {"7", true, 7},          {"-7", true, -7},          {"3.0", true, 3},
      {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN},
      {"2147483648", false, 0}, {"-2147483649", false, 0}, {"1.5", false, 0},
      {"1e300", false, 0},     {"true", false, 0},        {"\"4\"", false, 0},
  };
  for (const Row& r : rows) {
    // The number is pasted in as text so that the parser meets exactly this spelling; building the
    // document from a C++ value would lose the difference between 3 and 3.0.
    JsonReader root = JsonReader::Parse(std::string("{\"n\": ") + r.json + "}", "f.json");
    if (r.ok) {
      EXPECT_EQ(root["n"].Int(), r.value) << r.json;
    } else {
      EXPECT_EQ(ErrorOf([&] { root["n"].Int(); }).what(), std::string("f.json: n: expected a whole number that fits 32 bits"))
          << r.json;
    }
  }
}

// Zero separates the two sign checks: it passes as non-negative and fails as positive. 1e39 fits a
// double but lies beyond the largest float, about 3.4e38, so it must be refused rather than become
// infinity. Both ends of an integer range are included, as 5 is accepted from 1 to 5.
TEST(JsonReader, RangesAndSignsAreChecked) {
  JsonReader root = JsonReader::Parse(R"({"zero": 0, "neg": -0.5, "big": 1e39, "five": 5})", "f.json");
  EXPECT_EQ(root["zero"].NonNegativeFloat(), 0.0f);
  EXPECT_STREQ(ErrorOf([&] { root["zero"].PositiveFloat(); }).what(), "f.json: zero: expected a positive number");
  EXPECT_STREQ(ErrorOf([&] { root["neg"].NonNegativeFloat(); }).what(), "f.json: neg: expected a number of 0 or more");
  EXPECT_STREQ(ErrorOf([&] { root["big"].Float(); }).what(), "f.json: big: expected a number within float range");
  EXPECT_EQ(root["five"].Int(1, 5), 5);
  EXPECT_STREQ(ErrorOf([&] { root["five"].Int(1, 3); }).what(), "f.json: five: expected a whole number from 1 to 3");
}

// The type of the default decides what the field must hold: a false default demands a boolean, so
// the text "yes" is an error and does not fall back to the default.
TEST(JsonReader, OptionalFieldsDefaultWhenAbsentButAreCheckedWhenPresent) {
  JsonReader root = JsonReader::Parse(R"({"flag": "yes", "count": 4})", "f.json");
  EXPECT_EQ(root.Get("missing", 12), 12);
  EXPECT_EQ(root.Get("missing", 2.5f), 2.5f);
  EXPECT_EQ(root.Get("missing", "none"), "none");
  EXPECT_EQ(root.Get("count", 0), 4);
  EXPECT_STREQ(ErrorOf([&] { root.Get("flag", false); }).what(), "f.json: flag: expected true or false");
  JsonReader list = JsonReader::Parse("[1]", "g.json");
  EXPECT_STREQ(ErrorOf([&] { list.Get("x", 1); }).what(), "g.json: expected an object")
      << "a default never hides that the value is not an object";
}

TEST(JsonReader, NestedPathsNameTheExactElement) {
  JsonReader root = JsonReader::Parse(R"({"points": [{"at": [0, 1, 2]}, {"at": [0, "up", 2]}, {"at": [1, 2]}]})", "lvl.json");
  auto points = root["points"].Items();
  // Stops here on a wrong count, because the lines below index the first three items.
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0]["at"].Vector3(), Vec3(0, 1, 2));
  ContentError e = ErrorOf([&] { points[1]["at"].Vector3(); });
  EXPECT_EQ(e.File(), "lvl.json");
  // The path is built from each step taken, counting from 0: second point, field at, second
  // coordinate. With too few coordinates, as in points[2], no single element is to blame and the
  // path ends at the array.
  EXPECT_EQ(e.Field(), "points[1].at[1]");
  EXPECT_EQ(e.Message(), "expected a number");
  EXPECT_STREQ(ErrorOf([&] { points[2]["at"].Vector3(); }).what(), "lvl.json: points[2].at: expected [x, y, z]");
  // Looking up an absent field throws by itself, before a typed accessor is called.
  EXPECT_STREQ(ErrorOf([&] { points[0]["name"]; }).what(), "lvl.json: points[0].name: missing");
}

TEST(JsonReader, InvalidJsonNamesLineAndColumn) {
  ContentError e = ErrorOf([] { JsonReader::Parse("{\n  \"a\": 1,\n  \"b\" 2\n}", "bad.json"); });
  EXPECT_EQ(e.File(), "bad.json");
  EXPECT_EQ(e.Field(), "");
  EXPECT_EQ(e.Message().rfind("invalid JSON at line 3, column ", 0), 0u) << e.Message();
}

// Each pair of hex digits is divided by 255, so 80 gives 128 / 255; capitals work too, and alpha
// is 1 when its pair is left out. The refused rows are three digits, no hash sign, digits that are
// not hex, and nine digits.
TEST(JsonReader, EveryFileWritesColoursOneWay) {
  struct Row {
    const char* text;
    bool ok;
    Color colour;
  };
  const Row rows[] = {
      {"#ff8000", true, {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
      {"#FF800080", true, {1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}},
      {"#f80", false, {}},
      {"ff8000", false, {}},
      {"#ff80zz", false, {}},
      {"#ff8000801", false, {}},
  };
  for (const Row& r : rows) {
    JsonReader root = JsonReader::Parse(std::string("{\"c\": \"") + r.text + "\"}", "f.json");
    if (r.ok) {
      const Color c = root["c"].Colour();
      EXPECT_EQ(std::tie(c.r, c.g, c.b, c.a), std::tie(r.colour.r, r.colour.g, r.colour.b, r.colour.a)) << r.text;
    } else {
      EXPECT_EQ(ErrorOf([&] { root["c"].Colour(); }).Line(), "f.json: c: expected a colour \"#rrggbb\" or \"#rrggbbaa\"")
          << r.text;
    }
  }
}

TEST(JsonReader, AnErrorLineIsNeverEmptyNorLongNorTwoLines) {
  // A field name that starts with a NUL byte once made the whole line "" (and "" meant success).
  const ContentError nul(std::string("\0evil.json", 10), "a\nb", "bad");
  // Control characters come out as hex escapes, the NUL as \x00 and the line break as \x0a, which
  // keeps the error on one line.
  EXPECT_EQ(nul.Line(), "\\x00evil.json: a\\x0ab: bad");
  const ContentError huge(std::string(1 << 20, 'x'), "", "missing");
  // A file name of 1048576 characters is cut so that the line stays under 200, and the cut falls
  // on the name: the reason "missing" still closes the line.
  EXPECT_LT(huge.Line().size(), 200u);
  EXPECT_NE(huge.Line().find("...: missing"), std::string::npos);
  EXPECT_EQ(ContentError("", "", "").Line(), "(unnamed file): invalid");
}

TEST(JsonReader, ArraysAreCappedAndNumbersPastADoubleAreFieldErrors) {
  JsonReader root = JsonReader::Parse(R"({"list": [1, 2, 3, 4]})", "f.json");
  // The cap is inclusive: four items pass a limit of 4 and fail a limit of 3.
  EXPECT_EQ(root["list"].Items(4).size(), 4u);
  EXPECT_EQ(ErrorOf([&] { root["list"].Items(3); }).Line(), "f.json: list: has 4 items; at most 3 are allowed");
  // 1e999 is beyond a double, so Parse itself refuses it before an accessor runs, yet still names
  // the field. Column 17 is where the number begins in this text.
  EXPECT_EQ(ErrorOf([] { JsonReader::Parse(R"({"a": {"b": [0, 1e999]}})", "f.json"); }).Line(),
            "f.json: a.b[1]: a number too large to read, at line 1, column 17");
  // A repeated key is an error at parse time too, so neither of the two values is silently
  // preferred.
  EXPECT_EQ(ErrorOf([] { JsonReader::Parse(R"({"a": [{"k": 1, "k": 2}]})", "f.json"); }).Line(),
            "f.json: a[0].k: appears twice in one object");
}

}  // namespace
}  // namespace rr
