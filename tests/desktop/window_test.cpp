// The desktop game end to end on a real window (Xvfb in CI): the demo scene renders, the picture
// is not blank, the UI lands where the layout says, and a click on the drawn button reaches it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>
#include <set>

#include "DemoScene.h"
#include "desktop/DesktopApp.h"
#include "desktop/ImageFiles.h"
#include "desktop/SdlWindow.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"

namespace rr {
namespace {

class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    DesktopOptions o;
    o.width = 1280;
    o.height = 720;
    o.frames = 30;
    o.vsync = false;
    app = std::make_unique<DesktopApp>(world, o);
    std::string error;
    if (!app->Start(error)) GTEST_SKIP() << "no display to open a window on (" << error << "); run under xvfb-run";
    BuildDemoScene(world, demo);
  }

  const uint8_t* Pixel(const PixelImage& img, Vec2 p) {
    return img.At(std::clamp(static_cast<int>(p.x), 0, img.width - 1), std::clamp(static_cast<int>(p.y), 0, img.height - 1));
  }

  World world;
  DemoScene demo;
  std::unique_ptr<DesktopApp> app;
};

TEST_F(DesktopWindowTest, RendersTheSceneAndItsUiIntoAScreenshot) {
  for (int i = 0; i < 29; ++i) ASSERT_TRUE(app->Step(1.0f / 60.0f));
  ASSERT_TRUE(app->CaptureNextFrame());
  app->Step(1.0f / 60.0f);
  const PixelImage& img = app->Captured();
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  const std::string file = std::string(RIGRUN_TEST_BINARY_DIR) + "/desktop_demo.png";
  ASSERT_TRUE(app->WriteScreenshot(file));
  // Read back what was written: the file is a real PNG of the picture.
  const PixelImage back = ImageFiles::Load(file);
  ASSERT_EQ(back.width, 1280);
  EXPECT_EQ(back.rgba, img.rgba);

  // Not blank: many distinct colours.
  std::set<uint32_t> colours;
  for (size_t i = 0; i < img.rgba.size(); i += 4 * 37)
    colours.insert((uint32_t(img.rgba[i]) << 16) | (uint32_t(img.rgba[i + 1]) << 8) | img.rgba[i + 2]);
  EXPECT_GT(colours.size(), 200u);

  // The sky at the top is blue, above the UI bar.
  const uint8_t* sky = Pixel(img, {60, 10});
  EXPECT_GT(sky[2], sky[0] + 40) << int(sky[0]) << "," << int(sky[1]) << "," << int(sky[2]);

  // The button is drawn green where the layout puts it; rows are top to bottom.
  UiElement e;
  ASSERT_TRUE(UiLayout::Find(*demo.button, {1280, 720}, e));
  const UiRect r = e.WindowRect();
  const uint8_t* green = Pixel(img, {r.min.x + 40, r.Center().y});
  EXPECT_GT(green[1], 150);
  EXPECT_LT(green[0], 120);
  const uint8_t* below = Pixel(img, {r.Center().x, r.max.y + 25});
  EXPECT_FALSE(below[1] > 150 && below[0] < 120) << "the button should end at its rect";
}

TEST_F(DesktopWindowTest, AClickOnTheDrawnButtonReachesItThroughSdlEvents) {
  app->Step(1.0f / 60.0f);
  UiElement e;
  ASSERT_TRUE(UiLayout::Find(*demo.button, app->Ui().windowSize, e));
  const Vec2 c = e.WindowRect().Center();
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.which = 0;
    ev.button.x = static_cast<int>(c.x);
    ev.button.y = static_cast<int>(c.y);
    SDL_PushEvent(&ev);
  }
  app->Step(1.0f / 60.0f);
  EXPECT_EQ(demo.clicks, 1);
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~ScopedEnv() {
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1); else unsetenv(it->first.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(DesktopWindow, NoDisplayGivesAClearErrorThatPointsAtHeadless) {
  struct Row {
    const char* name;
    const char* display;
    const char* driver;
  };
  const Row rows[] = {
      {"an X display that cannot exist", ":4095", "x11"},
      // No display at all: SDL would fall back to drawing offscreen, invisibly.
      {"no display variables", nullptr, nullptr},
  };
  for (const Row& r : rows) {
    ScopedEnv env;
    env.Set("DISPLAY", r.display);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("SDL_VIDEODRIVER", r.driver);
    SdlWindow w;
    std::string error;
    EXPECT_FALSE(w.Open(WindowSettings{}, error)) << r.name;
    EXPECT_NE(error.find("--headless"), std::string::npos) << r.name << ": " << error;
  }
}

}  // namespace
}  // namespace rr
