// Loading the GL driver ahead of the window: it starts only where SDL will talk to an X display
// that answers, and a window opened after it still gets its context.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "desktop/gl/GlDriverWarmup.h"
#include "desktop/system/SdlWindow.h"

namespace rr {
namespace {

// Sets variables for one scope; null unsets.
class EnvFor {
 public:
  EnvFor(const char* name, const char* value) : name(name) {
    if (const char* old = std::getenv(name)) before = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvFor() {
    if (before) setenv(name, before->c_str(), 1);
    else unsetenv(name);
  }

 private:
  const char* name;
  std::optional<std::string> before;
};

TEST(DesktopGlDriverWarmup, StartsOnlyForAnXDisplayAndFailsQuietly) {
  struct Row {
    const char* what;
    const char* display;
    const char* videoDriver;
    bool starts;
  };
  const Row rows[] = {
      {"no display", nullptr, nullptr, false},
      {"SDL told to draw offscreen", ":0", "offscreen", false},
      {"an X display that cannot exist", ":4095", "x11", false},
  };
  for (const Row& r : rows) {
    EnvFor display("DISPLAY", r.display);
    EnvFor driver("SDL_VIDEODRIVER", r.videoDriver);
    GlDriverWarmup w;
    EXPECT_EQ(w.Begin(), r.starts) << r.what;
    w.Finish();
    EXPECT_FALSE(w.Warmed()) << r.what;
    w.Finish();  // a second time is harmless
  }
}

TEST(DesktopGlDriverWarmup, TheWindowOpenedAfterItHasItsContext) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  GlDriverWarmup w;
  ASSERT_TRUE(w.Begin());
  EXPECT_FALSE(w.Begin()) << "one worker at a time";
  SDL_Init(SDL_INIT_EVENTS);
  SdlWindow window;
  WindowSettings s;
  s.width = 64;
  s.height = 64;
  s.hidden = true;
  std::string error;
  const bool opened = window.Open(s, error);
  w.Finish();
  ASSERT_TRUE(opened) << error;
  EXPECT_TRUE(w.Warmed());
  EXPECT_FALSE(window.GlDescription().empty());
  window.Close();
  SDL_Quit();
}

}  // namespace
}  // namespace rr
