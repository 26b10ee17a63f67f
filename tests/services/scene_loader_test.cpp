// The scene loader: a load waits its 2 s of real time behind the overlay, at any time scale, and
// the old scene's objects and routines end with the change.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "services/ZorSceneLoader.h"
#include "services/ZorTransitionOverlay.h"

namespace rr {
namespace {

// Counts the real seconds it stays alive, one tick a frame, so a test sees when it stops.
class Ticker : public Component {
 public:
  static inline int ticks = 0;
  void OnStart() override { StartRoutine(Tick()); }

 private:
  TimedRoutine Tick() {
    for (;;) {
      ++ticks;
      co_await WaitNextFrame();
    }
  }
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() {
    Ticker::ticks = 0;
    for (const char* name : {"MainMenu", "GamePlay"}) {
      world.RegisterScene(name, [name](World& w) {
        w.CreateObject(std::string(name) + " Marker").AddComponent<Ticker>();
        ZorSceneLoader::Create(w);
      });
    }
    world.LoadScene("MainMenu");
    world.AdvanceFrames(1);
  }
  ZorSceneLoader& Loader() { return *ZorSceneLoader::Instance; }
  ZorTransitionOverlay& Overlay() { return *world.FindComponent<ZorTransitionOverlay>(); }
  World world;
};

TEST_F(SceneLoaderTest, TheSceneChangesTwoRealSecondsAfterTheCallAtAnyTimeScale) {
  // As after a fail zone: the world stands still when the player asks for the menu.
  world.time.timeScale = 0.0f;
  ZorSceneLoader* first = &Loader();
  first->LoadScene("GamePlay");
  EXPECT_EQ(world.time.timeScale, 1.0f);
  EXPECT_EQ(first->transition->TriggerCount("start"), 1);

  world.AdvanceRealTime(1.9);
  EXPECT_EQ(world.ActiveScene(), "MainMenu");
  EXPECT_NE(world.Find("MainMenu Marker"), nullptr);
  // The road covers the screen before the change.
  EXPECT_FLOAT_EQ(Overlay().Coverage(), 1.0f);

  world.AdvanceRealTime(0.15);
  EXPECT_EQ(world.ActiveScene(), "GamePlay");
  EXPECT_EQ(world.Find("MainMenu Marker"), nullptr);
  EXPECT_NE(world.Find("GamePlay Marker"), nullptr);
  ASSERT_TRUE(ZorSceneLoader::Instance);
  EXPECT_NE(ZorSceneLoader::Instance.Get(), first);
  EXPECT_FALSE(Loader().IsLoading());
}

TEST_F(SceneLoaderTest, TheNewScenesOverlayFadesOutAndNeverTakesThePointer) {
  Loader().LoadScene("GamePlay");
  world.AdvanceRealTime(2.05);
  ASSERT_EQ(world.ActiveScene(), "GamePlay");
  world.AdvanceFrames(1);
  EXPECT_GT(Overlay().Coverage(), 0.5f);
  EXPECT_TRUE(Overlay().road->ActiveInHierarchy());
  world.AdvanceRealTime(ZorTransitionOverlay::kFadeOutSeconds + 0.1);
  EXPECT_EQ(Overlay().Coverage(), 0.0f);
  EXPECT_FALSE(Overlay().road->ActiveInHierarchy());
  for (Image* img : world.FindComponents<Image>(true)) EXPECT_FALSE(img->raycastTarget);
}

TEST_F(SceneLoaderTest, TheSceneAGameStartsInShowsNoOverlay) {
  world.AdvanceFrames(5);
  EXPECT_EQ(Overlay().Coverage(), 0.0f);
  EXPECT_FALSE(Overlay().road->ActiveInHierarchy());
}

TEST_F(SceneLoaderTest, AnUnknownSceneChangesNothing) {
  Loader().LoadScene("Nowhere");
  world.AdvanceRealTime(2.5);
  EXPECT_EQ(world.ActiveScene(), "MainMenu");
  EXPECT_FALSE(Loader().IsLoading());
}

TEST_F(SceneLoaderTest, TheOldScenesRoutinesEndWithTheChange) {
  Loader().LoadScene("GamePlay");
  world.AdvanceRealTime(2.05);
  // One ticker now: the menu's stopped with its scene.
  const int before = Ticker::ticks;
  world.AdvanceFrames(10);
  EXPECT_EQ(Ticker::ticks - before, 10);
}

TEST_F(SceneLoaderTest, RestartingTheSceneFromWithinBuildsItAfresh) {
  Loader().LoadScene("MainMenu");
  SceneObject* old = world.Find("MainMenu Marker");
  world.AdvanceRealTime(2.05);
  SceneObject* fresh = world.Find("MainMenu Marker");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
}

}  // namespace
}  // namespace rr
