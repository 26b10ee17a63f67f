// Where the save file goes: the XDG rule, --data-dir, and the directories made for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/store/SavePath.h"

namespace rr {
namespace {
namespace fs = std::filesystem;

// Checks the choice of path separately from the making of directories. DefaultFor takes both
// variable values as arguments, so a table covers it without touching the environment. Prepare is
// run on real temporary directories, and given an empty path it falls back to the environment,
// which a scope guard sets and restores.
TEST(SavePath, DefaultFollowsXdgDataHomeThenHome) {
  struct Row {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Row rows[] = {
      {"/data/xdg", "/home/pat", "/data/xdg/rigrun/save.db"},
      {nullptr, "/home/pat", "/home/pat/.local/share/rigrun/save.db"},
      {"", "/home/pat", "/home/pat/.local/share/rigrun/save.db"},
      {"relative/xdg", "/home/pat", "/home/pat/.local/share/rigrun/save.db"},  // ignored, as XDG says
      {"/data/xdg", nullptr, "/data/xdg/rigrun/save.db"},
      {nullptr, "", ""},
      {nullptr, nullptr, ""},
  };
  for (const Row& r : rows) {
    // A null pointer must not be appended to a std::string, so unset variables get a placeholder.
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (r.xdg ? r.xdg : "(unset)") + " HOME=" + (r.home ? r.home : "(unset)"));
    EXPECT_EQ(SavePath::DefaultFor(r.xdg, r.home), fs::path(r.expected));
  }
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name(name) {
    // Copied at once, since the setenv below may invalidate the memory getenv returned.
    if (const char* old = std::getenv(name)) previous = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // The optional tells unset from empty: a variable that was "" is set to "" again, not removed.
    if (previous)
      setenv(name, previous->c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  // Only the pointer is kept, so the name has to outlive the guard, as a string literal does.
  const char* name;
  std::optional<std::string> previous;
};

TEST(SavePath, PrepareMakesTheDirectories) {
  test::TempDir dir;
  Log log;
  EXPECT_EQ(SavePath::Prepare(dir / "a/b", log), dir / "a/b/save.db");
  EXPECT_TRUE(fs::is_directory(dir / "a/b"));

  ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").string());
  EXPECT_EQ(SavePath::Prepare({}, log), dir / "xdg/rigrun/save.db");
  EXPECT_TRUE(fs::is_directory(dir / "xdg/rigrun"));
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(SavePath, PrepareGivesNoPathAndOneLineWhenTheDirectoryCannotBeMade) {
  test::TempDir dir;
  // With a regular file at this path, no directory can be made beneath it.
  test::WriteBytes(dir / "file", "x");
  Log log;
  EXPECT_TRUE(SavePath::Prepare(dir / "file/sub", log).empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find((dir / "file/sub").string()), std::string::npos) << log.Lines()[0].text;
}

}  // namespace
}  // namespace rr
