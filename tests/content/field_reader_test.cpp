// The table-driven field reader: each row reads its field within its range, the table is the list
// of allowed fields, and every fault is one error at the field's path.
#include <gtest/gtest.h>

#include <string>

#include "content/ContentError.h"
#include "content/FieldReader.h"
#include "content/JsonReader.h"

namespace rr {
namespace {

// Read through two tables below: nested under its own key, as inner.count with the range 1 to 5,
// and flattened into the parent object, as flatCount with the range 0 to 100. The default 3 fits
// both ranges.
struct Inner {
  int count = 3;
};

// The initialisers are what an absent field keeps. The default low of 0 and high of 10 satisfy the
// rule, so a text that gives neither still passes it.
struct Sample {
  float speed = 1.0f;
  int lives = 2;
  Vec3 offset{0.0f};
  bool on = false;
  Color tint = Color::Rgb(0x102030);
  std::string label = "x";
  float low = 0.0f, high = 10.0f;
  Inner inner;
  Inner flat;
  std::string code;
};

using F = FieldReader<Sample>;

// Row order matters: it sets the order of the names in the unknown-field message and decides which
// of several faults is reported. The table is built on the first call and shared by the later
// ones.
const F& Fields() {
  static const F fields{
      {"speed", &Sample::speed, 0.5f, 20.0f},
      {"lives", &Sample::lives, 0, 9},
      {"offset", &Sample::offset, -5.0f, 5.0f},
      {"on", &Sample::on},
      {"tint", &Sample::tint},
      {"label", &Sample::label},
      {"low", &Sample::low},
      {"high", &Sample::high},
      F::Rule([](const JsonReader& o, const Sample& s) {
        // Negating the comparison makes equal values fail, so low 10 with high 10 is refused.
        // Failing on the object instead of on a field gives an error line with no field name in
        // its path.
        if (!(s.high > s.low)) o.Fail("high must lie beyond low");
      }),
      {"inner", &Sample::inner, FieldReader<Inner>{{"count", &Inner::count, 1, 5}}},
      F::Include(&Sample::flat, FieldReader<Inner>{{"flatCount", &Inner::count, 0, 100}}),
      F::Field("code", [](const JsonReader& f, Sample& s) { s.code = f.NonEmptyString(); }).Required(),
  };
  return fields;
}

// Reads `text`; "" on success, the error line otherwise.
std::string ErrorOf(const std::string& text, Sample* out = nullptr) {
  try {
    Sample s = Fields().Read(JsonReader::Parse(text, "t.json"));
    // Reached only once Read has returned, so after an error the caller's Sample is as it was.
    if (out) *out = s;
    return "";
  } catch (const ContentError& e) {
    return e.Line();
  }
}

TEST(FieldReader, TheTableIsTheListOfAllowedFieldsInItsOrder) {
  std::string names;
  for (std::string_view n : Fields().Names()) names += std::string(n) + " ";
  // A nested table adds just its key, inner, while an included one adds its own field names, here
  // flatCount. The rule adds no name.
  EXPECT_EQ(names, "speed lives offset on tint label low high inner flatCount code ");
  EXPECT_EQ(ErrorOf(R"({"code": "a", "sped": 3})"),
            "t.json: sped: unknown field (known: speed, lives, offset, on, tint, label, low, high, inner, flatCount, code)");
}

TEST(FieldReader, ReadsWhatIsGivenAndKeepsTheRest) {
  Sample s;
  ASSERT_EQ(ErrorOf(R"({"code": "a", "speed": 20, "offset": [1, -5, 5], "on": true, "tint": "#ff0000",
                        "label": "", "inner": {"count": 5}, "flatCount": 0})",
                    &s),
            "");
  EXPECT_EQ(s.speed, 20.0f);
  EXPECT_EQ(s.offset, Vec3(1, -5, 5));
  EXPECT_TRUE(s.on);
  // The default tint has some green in it, so zero here shows that the given colour replaced it.
  EXPECT_EQ(s.tint.g, 0.0f);
  EXPECT_EQ(s.label, "");
  EXPECT_EQ(s.inner.count, 5);
  EXPECT_EQ(s.flat.count, 0) << "an included table reads from the same object";
  EXPECT_EQ(s.code, "a");
  // Compared with a fresh Sample instead of literals, so a changed default needs no edit here.
  const Sample defaults;
  EXPECT_EQ(s.lives, defaults.lives);
  EXPECT_EQ(s.high, defaults.high);
}

struct Row {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* json;      // fields besides "code": "a"
  const char* expected;  // the error line, "" for none
};

class FieldReaderRows : public ::testing::TestWithParam<Row> {};

TEST_P(FieldReaderRows, AcceptsOrRefusesWithOneLineAtTheField) {
  const Row& r = GetParam();
  // The code field is required, so without it the rows that expect success would get "code:
  // missing". The separator goes in only for a non-empty json: "low": 10 becomes {"code": "a",
  // "low": 10}.
  const std::string text = std::string(R"({"code": "a")") + (*r.json ? ", " : "") + r.json + "}";
  EXPECT_EQ(ErrorOf(text), r.expected) << text;
}

// In rule_given, low 10 meets the default high of 10 and so fails without high being given. In
// float_beyond_float, 1e300 is a valid JSON number but exceeds the float maximum of about 3.4e38,
// whereas -1e30 in unranged_float fits.
INSTANTIATE_TEST_SUITE_P(
    Rows, FieldReaderRows,
    ::testing::Values(
        // In range, both ends included.
        Row{"float_low_end", R"("speed": 0.5)", ""},
        Row{"int_high_end", R"("lives": 9)", ""},
        Row{"vector_in_range", R"("offset": [-5, 0, 5])", ""},
        Row{"unranged_float", R"("low": -1e30)", ""},
        // Out of range.
        Row{"float_below", R"("speed": 0.49)", "t.json: speed: expected a number from 0.5 to 20"},
        Row{"int_above", R"("lives": 10)", "t.json: lives: expected a whole number from 0 to 9"},
        Row{"vector_component", R"("offset": [0, 5.5, 0])", "t.json: offset[1]: expected a number from -5 to 5"},
        Row{"float_beyond_float", R"("low": 1e300)", "t.json: low: expected a number within float range"},
        Row{"nested_out_of_range", R"("inner": {"count": 0})", "t.json: inner.count: expected a whole number from 1 to 5"},
        Row{"included_out_of_range", R"("flatCount": 101)", "t.json: flatCount: expected a whole number from 0 to 100"},
        // Unknown fields, here and in a nested object.
        Row{"nested_unknown", R"("inner": {"cnt": 1})", "t.json: inner.cnt: unknown field (known: count)"},
        // Wrong types.
        Row{"float_as_string", R"("speed": "fast")", "t.json: speed: expected a number"},
        Row{"int_as_fraction", R"("lives": 1.5)", "t.json: lives: expected a whole number that fits 32 bits"},
        Row{"bool_as_number", R"("on": 1)", "t.json: on: expected true or false"},
        Row{"colour_as_name", R"("tint": "red")", "t.json: tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
        Row{"string_as_number", R"("label": 4)", "t.json: label: expected a string"},
        Row{"vector_short", R"("offset": [1, 2])", "t.json: offset: expected [x, y, z]"},
        Row{"nested_not_object", R"("inner": 3)", "t.json: inner: expected an object"},
        // A rule runs at its place whether or not its fields are given.
        Row{"rule_given", R"("low": 10)", "t.json: high must lie beyond low"},
        Row{"rule_holds", R"("low": 5, "high": 6)", ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FieldReader, ARequiredFieldMustBeGivenAndTheObjectMustBeOne) {
  EXPECT_EQ(ErrorOf("{}"), "t.json: code: missing");
  EXPECT_EQ(ErrorOf(R"({"code": ""})"), "t.json: code: expected a non-empty string");
  EXPECT_EQ(ErrorOf("[1]"), "t.json: expected an object");
}

TEST(FieldReader, ReadsRowsInTableOrderSoTheFirstFaultOfTheTableIsTheOneReported) {
  // The text gives lives first, yet speed is reported because its row stands earlier in the table.
  EXPECT_EQ(ErrorOf(R"({"code": "a", "lives": -1, "speed": 0})"), "t.json: speed: expected a number from 0.5 to 20");
  // The rule sits before "inner": it fails first even though the nested field is also wrong.
  EXPECT_EQ(ErrorOf(R"({"code": "a", "inner": {"count": 9}, "low": 20})"), "t.json: high must lie beyond low");
}

}  // namespace
}  // namespace rr
