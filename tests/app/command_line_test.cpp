// The command line refuses what it cannot honour, each with a line that says why, and exits
// non-zero; good values reach the options.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace rr {
namespace {

// What one run of the parser left behind. An empty exit means the arguments were accepted and the
// program would go on; a value is the code it would end with.
struct Parsed {
  std::optional<int> exit;
  std::string err;
  AppOptions options;
};

Parsed Parse(std::vector<std::string> args) {
  // The program name goes in before any pointer is taken: inserting shifts the strings, and a
  // short string keeps its characters inside the object, so pointers gathered earlier would no
  // longer match.
  args.insert(args.begin(), "rigrun");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  Parsed p;
  // Both streams are captured so refusals don't clutter the test log. Each capture must be ended
  // before the next Parse, since gtest allows one capturer per stream; the stdout text is dropped.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  p.exit = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options);
  p.err = testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  return p;
}

TEST(CommandLine, RefusesWhatItCannotHonourWithALineThatSaysWhy) {
  const std::string file = std::string(RIGRUN_TEST_BINARY_DIR) + "/command_line_test_file";
  // The temporary stream closes at the end of this statement, so the path already exists as a
  // plain file when the rows use it.
  std::ofstream(file) << "not a folder";
  struct Row {
    std::vector<std::string> args;
    const char* says;
  };
  // Numeric rows sit outside the limits: 18446744073709551616 is 2^64, one more than an unsigned
  // 64-bit seed can hold. Each row needs at least two arguments, because the loop prints args[1].
  const Row rows[] = {
      {{"--data-dir", ""}, "an empty folder name"},
      {{"--data-dir", file}, "is not a folder"},
      {{"--content-root", ""}, "an empty folder name"},
      {{"--content-root", std::string(RIGRUN_TEST_BINARY_DIR) + "/no/such/root"}, "does not exist"},
      {{"--frames", "abc"}, "\"abc\" is not a whole number"},
      {{"--frames", "99999999999"}, "is not from 0 to 2147483647"},
      {{"--seed", "-1"}, "\"-1\" is not a whole number of 0 or more"},
      {{"--seed", "18446744073709551616"}, "is not from 0 to 18446744073709551615"},
      {{"--width", "12"}, "12 is not from 320 to 7680"},
      {{"--level", ""}, "an empty level name"},
      {{"--pace", "0"}, "not in range 0.1"},
      {{"--pace", "1.5"}, "not in range 0.1"},
      {{"--pace", "inf"}, "\"inf\" is not a number"},
      {{"--pace", "nan"}, "\"nan\" is not a number"},
      {{"--data-dir=", "--headless"}, "--data-dir: an empty value after '='"},
      {{"--level=", "easy:1"}, "--level: an empty value after '='"},
      {{"--map", "content/levels/easy_1.json"}, "--map requires --out"},
      {{"--headless", "--screenshot", "shot.png"}, "--screenshot: needs a window"},
      {{"--drive", "--screenshot", "shot.png"}, "--screenshot: needs a window"},
      {{"--headless", "--frames", "10", "--profile"}, "--profile: nothing to profile without a window"},
      {{"--drive", "--profile"}, "--profile: nothing to profile without a window"},
      {{"--headless", "--level", "easy:1"}, "--headless: nothing would drive the game"},
  };
  for (const Row& row : rows) {
    const Parsed p = Parse(row.args);
    // An ASSERT, because the next check dereferences exit, which is undefined when it is empty.
    ASSERT_TRUE(p.exit.has_value()) << row.args[0] << " " << row.args[1];
    EXPECT_NE(*p.exit, 0) << row.args[0];
    EXPECT_NE(p.err.find(row.says), std::string::npos) << p.err;
  }
}

TEST(CommandLine, GoodValuesReachTheOptions) {
  // The seed is 2^64 - 1, the largest accepted; going through a signed integer or a double would
  // change it.
  const Parsed p = Parse({"--data-dir", RIGRUN_TEST_BINARY_DIR, "--frames", "30", "--seed", "18446744073709551615",
                          "--level", "hard:2", "--screenshot", "shot.png"});
  ASSERT_FALSE(p.exit.has_value()) << p.err;
  // The given 30 holds although --screenshot is present too; its default of 60, checked at the
  // end, applies when --frames is left out.
  EXPECT_EQ(p.options.frames, 30);
  EXPECT_EQ(p.options.seed, 18446744073709551615ull);
  EXPECT_EQ(p.options.level, "hard:2");
  EXPECT_EQ(p.options.dataDir, RIGRUN_TEST_BINARY_DIR);
  const Parsed tools = Parse({"--pace", "0.6", "--map", "content/levels/easy_1.json", "--out", "easy_1.png"});
  ASSERT_FALSE(tools.exit.has_value()) << tools.err;
  EXPECT_DOUBLE_EQ(tools.options.pace, 0.6);
  EXPECT_EQ(tools.options.mapFile, "content/levels/easy_1.json");
  EXPECT_EQ(tools.options.mapOut, "easy_1.png");
  // A data folder that does not exist yet is made when the save opens.
  EXPECT_FALSE(Parse({"--data-dir", std::string(RIGRUN_TEST_BINARY_DIR) + "/fresh-dir"}).exit.has_value());
  EXPECT_EQ(Parse({"--screenshot", "shot.png"}).options.frames, 60) << "a screenshot renders 60 frames by default";
}

}  // namespace
}  // namespace rr
