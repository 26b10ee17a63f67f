// The focus ring on the menus: which button each arrow or D-pad press moves it to on a small
// screen of buttons, what Enter, A and B do with it, and the ring on the real main menu.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MenuScene.h"
#include "platform/application/Application.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ShapeList.h"
#include "platform/ui/UiLayout.h"
#include "ui/framework/FocusRing.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/MenuKeys.h"
#include "ui/framework/UiFactory.h"
#include "ui/framework/ZorScreen.h"

namespace rr {
namespace {

// A press of an arrow key or a D-pad button.
struct Step {
  // A step fills in one of the two and leaves the other at None, so Press can set and clear both
  // without asking which kind it was given.
  Key key = Key::None;
  GamepadButton button = GamepadButton::None;
};
const Step R{Key::Right}, L{Key::Left}, U{Key::Up}, D{Key::Down}, PadDown{Key::None, GamepadButton::DpadDown};

struct MoveRow {
  // Pressed in order on a freshly loaded scene with nothing focused, so the first entry only
  // brings the ring up and the moves start with the second.
  std::vector<Step> steps;
  std::string focused;
  const char* why;
};

// Buttons of 200 x 100 around the middle of a 1920 x 1080 screen (y grows downwards):
//   A1  A2  A3
//  (B1) B2 [B3]      B1 hidden, B3 not interactable
//   C1      C3       a little lower than a full row down
// and a pop-up over it whose backdrop covers the whole screen, holding one button.
class FocusRingTest : public ::testing::Test {
 protected:
  World world;

  // Builds the scene from scratch and can be called again in the middle of a test to drop the
  // focus and all click counts. The grid and the pop-up come before the keys and the ring, which
  // look up and need the finished canvas.
  void SetUp() override {
    auto app = std::make_shared<Application>(&world);
    app->targetFrameRate = 0;
    world.SetService<Application>(app);
    world.RegisterScene("Test", [](World& w) {
      auto& canvas = w.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      auto& grid = UiFactory::Fill(canvas, "Grid");
      grid.AddComponent<ZorScreen>(ZorScreenName::Main, true, true);
      const std::map<std::string, Vec2> at = {{"A1", {-400, -200}}, {"A2", {0, -200}}, {"A3", {400, -200}},
                                              {"B1", {-400, 0}},    {"B2", {0, 0}},    {"B3", {400, 0}},
                                              {"C1", {-400, 250}},  {"C3", {400, 250}}};
      // Positions are offsets from the middle of the screen: A1 at (-400, -200) is centred on
      // (560, 340).
      for (const auto& [name, p] : at) UiFactory::Node(grid, name, {0.5f, 0.5f}, p, {200, 100}).AddComponent<Button>();
      grid.FindChild("B1")->SetActive(false);
      grid.FindChild("B3")->GetComponent<Button>()->interactable = false;
      // Both screens start hidden and nothing in this fixture shows the grid, so the tests rely on
      // the GUIManager to bring up Main.
      grid.SetActive(false);

      auto& popup = UiFactory::Fill(canvas, "Popup");
      popup.AddComponent<ZorScreen>(ZorScreenName::Settings, false);
      UiFactory::Panel(popup).raycastTarget = true;
      // Lower than the C row and in the middle column, so B2 and A2 lie straight above it. An Up
      // press from here would find them if the pop-up did not shut the grid off.
      UiFactory::Node(popup, "OK", {0.5f, 0.5f}, {0, 300}, {200, 100}).AddComponent<Button>();
      popup.SetActive(false);

      auto& keys = w.CreateObject("MenuKeys").AddComponent<MenuKeys>();
      // Only Main gets a main button. Settings has no entry, so the first press on the pop-up has
      // to find OK by itself.
      keys.primaryButtons[ZorScreenName::Main] = *canvas.FindChild("Grid")->FindChild("C3")->GetComponent<Button>();
      keys.ring = FocusRing::Create(canvas);
      w.CreateObject("GUIManager").AddComponent<GUIManager>();
    });
    world.LoadScene("Test");
    world.AdvanceFrames(1);
    ASSERT_TRUE(GUIManager::Instance);
  }

  // Looked up on each call, because a test that runs SetUp again gets a new scene and a kept
  // reference would belong to the old one.
  FocusRing& Ring() { return *world.Find("Canvas/FocusRing")->GetComponent<FocusRing>(); }
  std::string FocusedName() {
    Button* b = Ring().Focused();
    return b ? b->Object().name : "";
  }
  Button& ButtonAt(const std::string& path) { return *world.Find("Canvas/" + path)->GetComponent<Button>(); }
  // One frame down, then one frame up. Without the released frame, a second press of the same key,
  // as in {L, L}, would look like one long hold.
  void Press(Step s) {
    world.input.SetKey(s.key, true);
    world.input.SetButton(s.button, true);
    world.AdvanceFrames(1);
    world.input.SetKey(s.key, false);
    world.input.SetButton(s.button, false);
    world.AdvanceFrames(1);
  }
};

TEST_F(FocusRingTest, ArrowsAndDpadMoveToTheNearestPressableButtonThatWay) {
  // Direction counts, not just closeness. From C3 at (400, 250), Up passes over B2, which is 250
  // higher but 400 to the side, and lands on A3, 450 straight up.
  const std::vector<MoveRow> rows = {
      {{L}, "C3", "the first press rings the screen's main button, whichever way"},
      {{R}, "C3", "nothing beyond the right edge: the ring stays"},
      {{L, U}, "A3", "B3 is not interactable: the nearest pressable one up"},
      {{L, L}, "C1", "along the row"},
      {{L, L, U}, "A1", "B1 is hidden"},
      {{L, L, L}, "C1", "nothing beyond the left edge"},
      {{L, U, U}, "A3", "nothing above the top row"},
      {{L, U, L}, "A2", "straight left"},
      {{L, U, L, D}, "B2", "straight down"},
      {{L, U, PadDown}, "C3", "the D-pad moves it too, past B3"},
  };
  for (const MoveRow& row : rows) {
    // Each row needs its own scene: with a focus left from the row before, its first press would
    // move the ring instead of bringing it up.
    SetUp();
    for (Step s : row.steps) Press(s);
    EXPECT_EQ(FocusedName(), row.focused) << row.why;
  }
  // A screen with no main button: the first press starts from the middle.
  SetUp();
  world.Find("MenuKeys")->GetComponent<MenuKeys>()->primaryButtons.clear();
  Press(R);
  EXPECT_EQ(FocusedName(), "B2");
}

TEST_F(FocusRingTest, TheLeftStickStepsOncePerPush) {
  // Unlike Press, this leaves the axes where they are when it returns, so calls in a row describe
  // one continuous movement of the stick.
  auto stick = [&](float x, float up, int frames = 3) {
    world.input.SetAxis(GamepadAxis::LeftX, x);
    world.input.SetAxis(GamepadAxis::LeftY, up);
    world.AdvanceFrames(frames);
  };
  stick(0.5f, 0.0f);
  EXPECT_EQ(Ring().Focused(), nullptr) << "not pushed far enough";
  stick(-0.9f, 0.1f);
  EXPECT_EQ(FocusedName(), "C3") << "held for three frames: one step, the main button";
  // A repeat while held would show here, as a second step left goes from C3 to C1.
  stick(-0.9f, 0.1f, 10);
  EXPECT_EQ(FocusedName(), "C3") << "held on: still one step";
  // Easing off to 0.4 does not arm the next step. The push and rest levels differ, so a stick
  // wavering between them cannot step twice.
  stick(-0.4f, 0.0f);
  stick(-0.9f, 0.0f);
  EXPECT_EQ(FocusedName(), "C3") << "not back at rest in between";
  stick(0.0f, 0.0f);
  stick(-0.9f, 0.0f);
  EXPECT_EQ(FocusedName(), "C1") << "back at rest, then a push left";
  stick(0.0f, 0.0f);
  // The larger axis decides, so the 0.2 sideways is ignored. Stick up is positive while screen y
  // grows downwards, so this must lead to a smaller y.
  stick(0.2f, 0.8f);
  EXPECT_EQ(FocusedName(), "A1") << "pushed up: up the screen";
}

TEST_F(FocusRingTest, OnlyTheButtonsOfAPopUpAreReachableWhileItCoversTheScreen) {
  Press(R);
  ASSERT_EQ(FocusedName(), "C3");
  GUIManager::Instance->OpenScreenExplicitly(ZorScreenName::Settings);
  world.AdvanceFrames(1);
  EXPECT_EQ(Ring().Focused(), nullptr) << "a new screen on top drops the focus";
  Press(R);
  EXPECT_EQ(FocusedName(), "OK");
  Press(U);
  EXPECT_EQ(FocusedName(), "OK") << "the grid under the backdrop is out of reach";

  Press({Key::None, GamepadButton::B});
  EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ZorScreenName::Main) << "B goes back";
  // B must close the pop-up without pressing the focused OK on the way.
  EXPECT_EQ(ButtonAt("Popup/OK").ClickCount(), 0);
  Press(R);
  EXPECT_EQ(FocusedName(), "C3") << "back on the main button";
}

TEST_F(FocusRingTest, EnterAndAPressTheRingedButtonElseTheScreensMainOne) {
  Press({Key::Enter});
  EXPECT_EQ(ButtonAt("Grid/C3").ClickCount(), 1) << "no focus: the main button";

  // C3, then up to A3, then left to A2. Enter and A then add one click each, which makes the 2
  // below.
  Press(R);
  Press(U);
  Press(L);
  Press({Key::Enter});
  Press({Key::None, GamepadButton::A});
  EXPECT_EQ(ButtonAt("Grid/A2").ClickCount(), 2);
  EXPECT_EQ(ButtonAt("Grid/C3").ClickCount(), 1) << "the ringed button instead of the main one";

  // The corner is clear of every button, so this press clicks nothing and the counts below come
  // from the keys alone.
  world.input.SetPointer({10, 10}, true);
  world.AdvanceFrames(1);
  world.input.SetPointer({10, 10}, false);
  world.AdvanceFrames(1);
  EXPECT_EQ(Ring().Focused(), nullptr) << "a pointer press drops the focus";
  Press({Key::Enter});
  EXPECT_EQ(ButtonAt("Grid/C3").ClickCount(), 2);
  EXPECT_EQ(ButtonAt("Grid/A2").ClickCount(), 2);
}

TEST_F(FocusRingTest, TheRingOutlinesTheFocusedButtonAndGoesWithTheFocus) {
  auto& shapes = *world.Find("Canvas/FocusRing")->GetComponent<ShapeList>();
  EXPECT_TRUE(shapes.shapes.empty());
  Press(R);
  Press(U);
  ASSERT_EQ(shapes.shapes.size(), 1u);
  const UiShape& ring = shapes.shapes[0];
  EXPECT_EQ(ring.kind, UiShape::Kind::Polygon);
  EXPECT_TRUE(ring.outline);
  UiElement button, canvas;
  ASSERT_TRUE(UiLayout::Find(*world.Find("Canvas/Grid/A3"), {1920, 1080}, button));
  ASSERT_TRUE(UiLayout::Find(*world.Find("Canvas/FocusRing"), {1920, 1080}, canvas));
  // The ring's points are relative to the centre of its own rect, while UiLayout gives screen
  // positions, so the centre is added before comparing. Points 0 and 2 are opposite corners, each
  // a margin outside the button.
  const Vec2 c = canvas.rect.Center();
  ASSERT_EQ(ring.points.size(), 4u);
  EXPECT_EQ(ring.points[0] + c, button.rect.min - Vec2{FocusRing::kRingMargin});
  EXPECT_EQ(ring.points[2] + c, button.rect.max + Vec2{FocusRing::kRingMargin});

  world.Find("Canvas/Grid/A3")->SetActive(false);
  world.AdvanceFrames(1);
  EXPECT_EQ(FocusedName(), "C3") << "a hidden button keeps no ring: it moves to the main button";
  ASSERT_TRUE(UiLayout::Find(*world.Find("Canvas/Grid/C3"), {1920, 1080}, button));
  ASSERT_EQ(shapes.shapes.size(), 1u);
  // Read from the list again, not through the earlier reference, which may no longer be valid once
  // the ring has been redrawn.
  EXPECT_EQ(shapes.shapes[0].points[0] + c, button.rect.min - Vec2{FocusRing::kRingMargin});
  // The main button is the only fallback: A1, A2, B2 and C1 can still be pressed, yet the ring
  // does not go to them by itself.
  world.Find("Canvas/Grid/C3")->SetActive(false);
  world.AdvanceFrames(1);
  EXPECT_TRUE(shapes.shapes.empty()) << "with the main button gone too, no ring";
}

class MainMenuFocusTest : public test::MenuScene {};

TEST_F(MainMenuFocusTest, TheKeyboardReachesPlayAndTheGamepadComesBack) {
  StartWithRewardTaken();
  auto* ring = world->Find("Canvas/FocusRing")->GetComponent<FocusRing>();
  // The outer Key is the scene's helper that presses a key, the inner one the enum. A name before
  // :: is never looked up as a function, so the two can share it.
  Key(Key::Left);
  ASSERT_NE(ring->Focused(), nullptr);
  EXPECT_EQ(ring->Focused()->Object().name, "Play") << "the first press rings the main button";
  Key(Key::Right);
  EXPECT_EQ(ring->Focused()->Object().name, "Play") << "the bottom right corner";
  Key(Key::Down);
  EXPECT_EQ(ring->Focused()->Object().name, "Play") << "nothing below it; More games, level with it, is not down";
  Key(Key::Enter);
  // An assert, because going back proves nothing unless Enter really left the main menu.
  ASSERT_EQ(Top(), ZorScreenName::Garage);
  world->input.SetButton(GamepadButton::B, true);
  world->AdvanceFrames(1);
  world->input.SetButton(GamepadButton::B, false);
  world->AdvanceFrames(1);
  EXPECT_EQ(Top(), ZorScreenName::Main);
}

}  // namespace
}  // namespace rr
