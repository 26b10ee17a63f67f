// Pointer routing: which widget a press reaches, when a click counts, drags and sliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"

namespace rr {
namespace {

// A drag-taking parent, like a scroll view holding tiles.
class DragArea : public UiPointerHandler {
 public:
  bool HandlesPress() const override { return false; }
  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override { log.push_back("begin"); }
  void OnDrag(const PointerEvent& e) override { moved += e.delta; }
  void OnEndDrag(const PointerEvent& e) override { log.push_back("end"); }
  std::vector<std::string> log;
  Vec2 moved{0.0f};
};

class UiEventSystemTest : public ::testing::Test {
 protected:
  UiEventSystemTest() : events(world) { events.windowSize = {1920, 1080}; }

  SceneObject& MakeCanvas(const char* name, int sortOrder = 0) {
    SceneObject& c = world.CreateObject(name);
    c.AddComponent<Canvas>().sortOrder = sortOrder;
    return c;
  }
  // A button with an image, anchored at the top left; records its clicks in `clicks`.
  Button& MakeButton(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size = {200, 100}) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<RectTransform>().Place({0, 0}, pos, size);
    o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    b.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }

  World world;
  UiEventSystem events;
  std::vector<std::string> clicks;
};

TEST_F(UiEventSystemTest, TheTopmostWidgetGetsThePress) {
  SceneObject& low = MakeCanvas("Low", 0);
  SceneObject& high = MakeCanvas("High", 10);
  // Created later in the same canvas: drawn over the first.
  MakeButton(low, "first", {100, 100});
  MakeButton(low, "second", {150, 150});
  // A canvas with a higher sort order is over both, though made before them in the tree order.
  MakeButton(high, "overlay", {400, 400});
  MakeButton(low, "under overlay", {400, 400});

  struct Row {
    Vec2 at;
    const char* expected;  // nullptr: no click
  };
  const Row rows[] = {
      {{110, 110}, "first"},   {{200, 175}, "second"},          {{320, 200}, "second"},
      {{450, 450}, "overlay"}, {{1000, 1000}, nullptr},
  };
  for (const Row& r : rows) {
    clicks.clear();
    const bool clicked = events.Tap(r.at);
    if (r.expected) {
      EXPECT_EQ(clicks, std::vector<std::string>{r.expected}) << r.at.x << "," << r.at.y;
    } else {
      EXPECT_FALSE(clicked);
      EXPECT_TRUE(clicks.empty());
    }
  }
}

TEST_F(UiEventSystemTest, PositionsScaleWithTheWindow) {
  SceneObject& c = MakeCanvas("C");
  MakeButton(c, "b", {960, 540}, {100, 100});
  events.windowSize = {1280, 720};
  // (960..1060) reference units are (640..706.7) pixels in a 1280 x 720 window.
  EXPECT_FALSE(events.Tap({630, 370}));
  EXPECT_TRUE(events.Tap({650, 370}));
  EXPECT_FALSE(events.Tap({710, 370}));
  EXPECT_EQ(clicks, std::vector<std::string>{"b"});
}

TEST_F(UiEventSystemTest, LabelsPassThePressToTheirButtonAndImagesAboveBlockIt) {
  SceneObject& c = MakeCanvas("C");
  Button& withLabel = MakeButton(c, "labelled", {0, 0});
  SceneObject& label = withLabel.Object().CreateChild("Label");
  label.AddComponent<RectTransform>().Stretch();
  label.AddComponent<Text>("Play");
  auto& raycastLabel = label.AddComponent<Image>();  // a picture on the button: bubbles up too
  raycastLabel.raycastTarget = true;

  MakeButton(c, "covered", {500, 0});
  SceneObject& cover = c.CreateChild("Cover");
  cover.AddComponent<RectTransform>().Place({0, 0}, {500, 0}, {100, 100});
  auto& coverImage = cover.AddComponent<Image>();

  EXPECT_TRUE(events.Tap({50, 50}));
  EXPECT_FALSE(events.Tap({550, 50}));  // the cover has no handler: the press stops there
  EXPECT_TRUE(events.Tap({650, 50}));   // the uncovered part of the button
  coverImage.raycastTarget = false;     // a decoration that lets presses through
  EXPECT_TRUE(events.Tap({550, 50}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"labelled", "covered", "covered"}));
}

TEST_F(UiEventSystemTest, AClickNeedsAnInteractableLiveButtonAndAReleaseOverIt) {
  SceneObject& c = MakeCanvas("C");
  Button& a = MakeButton(c, "a", {0, 0});
  MakeButton(c, "b", {300, 0});

  // Pressed on a, released on b: neither clicks. A is held while the pointer is down.
  events.PointerDown(UiEventSystem::kMouse, {50, 50});
  EXPECT_TRUE(a.IsPressed());
  events.PointerMove(UiEventSystem::kMouse, {350, 50});
  events.PointerUp(UiEventSystem::kMouse, {350, 50});
  EXPECT_FALSE(a.IsPressed());
  EXPECT_TRUE(clicks.empty());

  // A disabled button still catches the press: nothing under or around it clicks.
  a.interactable = false;
  EXPECT_FALSE(events.Tap({50, 50}));
  EXPECT_EQ(events.PressTargetAt({50, 50}), nullptr);
  a.interactable = true;
  a.Object().SetActive(false);
  EXPECT_FALSE(events.Tap({50, 50}));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventSystemTest, DraggingAParentTakesThePressAwayFromTheTile) {
  SceneObject& c = MakeCanvas("C");
  SceneObject& view = c.CreateChild("View");
  view.AddComponent<RectTransform>().Stretch();
  auto& area = view.AddComponent<DragArea>();
  Button& tile = MakeButton(view, "tile", {100, 100});

  // A short wobble under the threshold is still a click.
  events.PointerDown(7, {150, 150});
  events.PointerMove(7, {155, 152});
  events.PointerUp(7, {155, 152});
  EXPECT_EQ(clicks, std::vector<std::string>{"tile"});
  EXPECT_TRUE(area.log.empty());

  clicks.clear();
  events.PointerDown(7, {150, 150});
  events.PointerMove(7, {200, 150});
  EXPECT_FALSE(tile.IsPressed());
  events.PointerMove(7, {250, 150});
  events.PointerUp(7, {250, 150});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(area.log, (std::vector<std::string>{"begin", "end"}));
  EXPECT_FLOAT_EQ(area.moved.x, 100.0f);

  // Pressing the bare area (no tile) drags it as well.
  area.log.clear();
  events.PointerDown(3, {1500, 800});
  events.PointerMove(3, {1400, 800});
  events.PointerUp(3, {1400, 800});
  EXPECT_EQ(area.log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(UiEventSystemTest, TwoFingersHoldTwoButtonsAtOnce) {
  SceneObject& c = MakeCanvas("C");
  Button& gas = MakeButton(c, "gas", {1600, 800});
  Button& left = MakeButton(c, "left", {100, 800});
  events.PointerDown(1, {1650, 850});
  events.PointerDown(2, {150, 850});
  EXPECT_TRUE(gas.IsPressed());
  EXPECT_TRUE(left.IsPressed());
  events.PointerUp(2, {150, 850});
  EXPECT_TRUE(gas.IsPressed());
  EXPECT_FALSE(left.IsPressed());
  events.CancelAll();
  EXPECT_FALSE(gas.IsPressed());
  EXPECT_EQ(clicks, std::vector<std::string>{"left"});  // a cancel is no click
}

TEST_F(UiEventSystemTest, SliderFollowsThePressAndTheDrag) {
  SceneObject& c = MakeCanvas("C");
  SceneObject& o = c.CreateChild("Volume");
  o.AddComponent<RectTransform>().Place({0, 0}, {100, 100}, {400, 50});
  auto& slider = o.AddComponent<Slider>();
  std::vector<float> seen;
  slider.onValueChanged.push_back([&](float v) { seen.push_back(v); });

  events.PointerDown(UiEventSystem::kMouse, {200, 120});
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
  events.PointerMove(UiEventSystem::kMouse, {400, 120});
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
  events.PointerMove(UiEventSystem::kMouse, {900, 120});  // beyond the end: clamped
  events.PointerUp(UiEventSystem::kMouse, {900, 120});
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

TEST(ButtonClick, RunsEveryCallbackOnceEvenWhenOneDestroysTheButton) {
  World world;
  SceneObject& o = world.CreateObject("b");
  auto& b = o.AddComponent<Button>();
  std::vector<int> order;
  b.AddListener([&] {
    order.push_back(1);
    world.Destroy(o);
    b.AddListener([&] { order.push_back(99); });  // added mid-click: not part of this click
  });
  b.AddListener([&] { order.push_back(2); });
  EXPECT_TRUE(b.Click());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(b.ClickCount(), 1);
}

TEST(ButtonClick, RefusedWhileHiddenOrNotInteractable) {
  World world;
  SceneObject& parent = world.CreateObject("p");
  auto& b = parent.CreateChild("b").AddComponent<Button>();
  int runs = 0;
  b.AddListener([&] { ++runs; });
  parent.SetActive(false);
  EXPECT_FALSE(b.Click());
  parent.SetActive(true);
  b.interactable = false;
  EXPECT_FALSE(b.Click());
  b.interactable = true;
  EXPECT_TRUE(b.Click());
  EXPECT_EQ(runs, 1);
}

TEST(SliderValue, ClampsRoundsAndNotifiesOnlyOnChange) {
  World world;
  auto& s = world.CreateObject("s").AddComponent<Slider>();
  s.minValue = 0;
  s.maxValue = 10;
  s.wholeNumbers = true;
  std::vector<float> seen;
  s.onValueChanged.push_back([&](float v) { seen.push_back(v); });
  s.SetValue(3.4f);
  s.SetValue(3.2f);  // rounds to the same 3: no call
  s.SetValue(42);
  s.SetValue(-5);
  s.SetValueWithoutNotify(7);
  EXPECT_EQ(seen, (std::vector<float>{3, 10, 0}));
  EXPECT_FLOAT_EQ(s.Value(), 7);
  EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.7f);
}

}  // namespace
}  // namespace rr
