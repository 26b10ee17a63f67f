// The real game in a real window (Xvfb in CI), started the way the executable starts it: a level
// is loaded, scripted keys drive the truck for a few seconds, and the last frame is written as a
// screenshot that must show a picture, not a blank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "PictureChecks.h"
#include "app/Game.h"
#include "desktop/image/ImageFiles.h"
#include "platform/core/World.h"
#include "platform/vehicle/CarController.h"

namespace rr {
namespace {

TEST(DesktopGame, ALevelDrivenByKeysRendersAndTheTruckMoves) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string why;
  if (!DisplayAvailable(why)) GTEST_SKIP() << "no display to open the game's window on (" << why << "); run under xvfb-run";

  const std::string dir = RIGRUN_TEST_BINARY_DIR "/desktop-game";
  const std::string shot = RIGRUN_TEST_BINARY_DIR "/desktop_game.png";
  std::filesystem::remove_all(dir);
  std::filesystem::remove(shot);

  AppOptions options;
  options.level = "easy:1";
  options.dataDir = dir;
  options.frames = 480;  // 8 s at the fixed 1/60 s a frame: the countdown, then driving
  options.screenshot = shot;
  options.seed = 7;
  Game game(options);
  ASSERT_TRUE(game.Prepare());
  World& world = game.GetWorld();

  // Throttle held all along (the level ignores it through the countdown); a touch of right
  // steering in the middle of the drive.
  int frames = 0;
  bool sawTruck = false;
  Vec3 firstPosition{0.0f};
  world.AddFrameHook(FrameStage::Input, [&] {
    ++frames;
    world.input.SetKey(Key::Up, true);
    world.input.SetKey(Key::D, frames > 300 && frames < 330);
    if (const CarController* car = world.FindComponent<CarController>(); car && !sawTruck) {
      sawTruck = true;
      firstPosition = car->GetTransform().Position();
    }
  });

  ASSERT_EQ(game.Run(), 0);
  EXPECT_EQ(frames, options.frames) << "the frame loop ran every frame asked for";

  ASSERT_TRUE(sawTruck) << "the level spawned no truck";
  const CarController* car = world.FindComponent<CarController>();
  ASSERT_NE(car, nullptr);
  const float moved = glm::distance(car->GetTransform().Position(), firstPosition);
  EXPECT_GT(moved, 10.0f) << "the held throttle should have driven the truck away from its spawn";

  ASSERT_TRUE(std::filesystem::exists(shot));
  const PixelImage img = ImageFiles::Load(shot);
  ASSERT_EQ(img.width, options.width);
  ASSERT_EQ(img.height, options.height);
  const ColourSpread spread = SpreadOf(img);
  EXPECT_LT(spread.dominantShare, 0.5) << "one colour covers most of the picture";
  EXPECT_GT(spread.distinct, 60u) << "too few colours for a rendered level";
}

}  // namespace
}  // namespace rr
