// UI layout: anchors and pivots, canvas scaling with the window, scales down the tree, draw order.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace rr {
namespace {

// One placement row. The five input vectors go onto a RectTransform as they stand, and the corners
// it computes must equal the expected ones exactly, so the numbers are chosen to come out whole.
struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  UiRect expected;  // inside a parent of (100, 50)-(300, 250)
};

// GoogleTest finds this printer through the namespace of RectCase, so the two have to stay
// together. With it a failing row is reported by its name.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class RectTransformCompute : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectTransformCompute, PlacesTheRectInsideItsParent) {
  const RectCase& c = GetParam();
  World world;
  SceneObject& o = world.CreateObject("o");
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.sizeDelta = c.size;
  rt.SetAnchoredPosition(c.position);
  // The parent rectangle is handed in directly, so no parent object or canvas takes part in the
  // result.
  const UiRect r = rt.Compute({{100, 50}, {300, 250}});
  EXPECT_EQ(r.min, c.expected.min) << c.name;
  EXPECT_EQ(r.max, c.expected.max) << c.name;
}

// The parent is 200 x 200. For "bottom right pivot" the anchor is (300, 250), the position moves
// the pivot to (290, 245), and that is the maximum corner, so the size is subtracted to give (250,
// 225). For "stretched full width" the anchors already span 200 across, so the size of -20 is a
// correction: 180 about x = 200 gives 110 to 290. Vertically both anchors sit at y = 150, so 30 is
// the plain height, 135 to 165.
INSTANTIATE_TEST_SUITE_P(
    Rows, RectTransformCompute,
    ::testing::Values(
        RectCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {{180, 140}, {220, 160}}},
        RectCase{"top left corner, y grows down", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {{110, 55}, {150, 75}}},
        RectCase{"bottom right pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {{250, 225}, {290, 245}}},
        RectCase{"stretched full width", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 30}, {{110, 135}, {290, 165}}},
        RectCase{"stretched both ways", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{100, 50}, {300, 250}}}));

TEST(RectTransform, StretchLeavesTheGivenMargins) {
  World world;
  auto& rt = world.CreateObject("o").AddComponent<RectTransform>();
  // The margins run left, top, right, bottom. The last two are measured inwards from the far
  // edges: 200 - 30 = 170 and 100 - 40 = 60.
  rt.Stretch(10, 20, 30, 40);
  const UiRect r = rt.Compute({{0, 0}, {200, 100}});
  EXPECT_EQ(r.min, Vec2(10, 20));
  EXPECT_EQ(r.max, Vec2(170, 60));
}

TEST(Canvas, ScaleFollowsTheWindow) {
  struct Row {
    Vec2 window;
    float match;
    float scale;
  };
  // A new canvas has a reference size of 1920 x 1080. The 3840 x 1080 window is twice as wide and
  // equally high, so the two ratios are 2 and 1. Blending their logarithms by the match value
  // gives 2 to the power of 0.5, about 1.414, where a plain average would give 1.5.
  const Row rows[] = {
      {{1920, 1080}, 0.5f, 1.0f},
      {{1280, 720}, 0.5f, 2.0f / 3.0f},  // same aspect: every match gives the same scale
      {{1280, 720}, 0.0f, 2.0f / 3.0f},
      {{3840, 1080}, 0.0f, 2.0f},        // wide window matched on width
      {{3840, 1080}, 1.0f, 1.0f},        // ... or on height
      {{3840, 1080}, 0.5f, 1.41421356f}, // halfway in log space
  };
  World world;
  auto& canvas = world.CreateObject("c").AddComponent<Canvas>();
  for (const Row& r : rows) {
    canvas.matchWidthOrHeight = r.match;
    EXPECT_NEAR(canvas.ScaleFactor(r.window), r.scale, 1e-5f) << r.window.x << "x" << r.window.y << " match " << r.match;
    // The canvas measured in its own units and scaled up must fill the window again: 1280 pixels
    // at 2/3 are 1920 units.
    EXPECT_NEAR(canvas.CanvasRect(r.window).max.x * canvas.ScaleFactor(r.window), r.window.x, 1e-3f);
  }
}

class UiLayoutTest : public ::testing::Test {
 protected:
  SceneObject& Widget(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject& o = parent.CreateChild(name);
    // The anchor serves as the pivot too: a widget anchored at (1, 1) with no offset ends at its
    // parent's far corner instead of starting there. Both anchors coincide, so the size is the
    // real size and not a correction to a stretched one.
    o.AddComponent<RectTransform>().Place(anchor, pos, size);
    return o;
  }
  // Finds one object's element. A miss is recorded as a failure under the object's name, but the
  // test carries on with a default element. The default window equals the reference size, so units
  // and pixels are then the same.
  UiElement Layout(const SceneObject& o, Vec2 window = {1920, 1080}) {
    UiElement e;
    EXPECT_TRUE(UiLayout::Find(o, window, e)) << o.name;
    return e;
  }
  World world;
};

TEST_F(UiLayoutTest, ParentScaleShrinksChildrenAboutTheParentsPivot) {
  SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& panel = Widget(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
  SceneObject& corner = Widget(panel, "Corner", {0, 0}, {0, 0}, {100, 50});
  // Unscaled, the panel covers (760, 440) to (1160, 640). Halving it about its centre pivot at
  // (960, 540) gives (860, 490) to (1060, 590). No frame is advanced afterwards, so the layout has
  // to be worked out from the current transforms when asked.
  panel.transform.SetLocalScale(Vec3(0.5f, 0.5f, 1.0f));

  EXPECT_EQ(Layout(panel).rect, (UiRect{{860, 490}, {1060, 590}}));
  // The child's own size halves with its parent and it stays in the parent's corner.
  const UiElement c = Layout(corner);
  EXPECT_EQ(c.rect, (UiRect{{860, 490}, {910, 515}}));
  EXPECT_EQ(c.scale, Vec2(0.5f));
}

TEST_F(UiLayoutTest, CollectAndFindAgreeAndSkipHiddenBranches) {
  SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& a = Widget(canvas, "A", {0, 0}, {10, 10}, {100, 100});
  SceneObject& hidden = Widget(canvas, "Hidden", {0, 0}, {0, 0}, {10, 10});
  // This child is active itself and merely sits below an inactive parent, so its absence from the
  // list shows that the whole branch is skipped.
  Widget(hidden, "UnderHidden", {0, 0}, {0, 0}, {10, 10});
  SceneObject& b = Widget(a, "B", {1, 1}, {0, 0}, {20, 20});
  hidden.SetActive(false);

  const auto all = UiLayout::Collect(world, {1280, 720});
  std::vector<std::string> names;
  for (const UiElement& e : all) names.push_back(e.object->name);
  // The order is checked along with the contents: a parent comes before its children, so that they
  // draw over it.
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "A", "B"}));
  for (const UiElement& e : all) EXPECT_EQ(e.rect, Layout(*e.object, {1280, 720}).rect) << e.object->name;
  UiElement out;
  EXPECT_FALSE(UiLayout::Find(hidden, {1280, 720}, out));
  // Window pixels follow the canvas scale: B's corner at (110, 110) units is (73.3, 73.3) px.
  EXPECT_NEAR(Layout(b, {1280, 720}).WindowRect().max.x, 110.0f * 2.0f / 3.0f, 1e-3f);
}

TEST_F(UiLayoutTest, GroupAlphaMultipliesDownTheTree) {
  SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& outer = Widget(canvas, "Outer", {0, 0}, {0, 0}, {100, 100});
  SceneObject& inner = Widget(outer, "Inner", {0, 0}, {0, 0}, {50, 50});
  SceneObject& leaf = Widget(inner, "Leaf", {0, 0}, {0, 0}, {10, 10});
  SceneObject& beside = Widget(canvas, "Beside", {0, 0}, {0, 0}, {10, 10});
  outer.AddComponent<CanvasGroup>().alpha = 0.5f;
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  beside.AddComponent<CanvasGroup>().alpha = 3.0f;  // more than opaque is opaque

  // Keying by name works because the names in this scene are distinct. Leaf has no group of its
  // own and takes 0.5 x 0.5 = 0.25 from the two above it, while Beside shares just the canvas with
  // them and gets neither factor.
  std::map<std::string, float> collected;
  for (const UiElement& e : UiLayout::Collect(world, {1280, 720})) collected[e.object->name] = e.alpha;
  const std::map<std::string, float> expected{{"Canvas", 1.0f}, {"Outer", 0.5f}, {"Inner", 0.25f}, {"Leaf", 0.25f}, {"Beside", 1.0f}};
  EXPECT_EQ(collected, expected);
  // Looking up a single object must take in the groups above it too, not just those on the object.
  EXPECT_FLOAT_EQ(Layout(leaf).alpha, 0.25f);
}

TEST_F(UiLayoutTest, CanvasesDrawInSortOrderWhateverTheirCreationOrder) {
  SceneObject& top = world.CreateObject("Top");
  top.AddComponent<Canvas>().sortOrder = 5;
  SceneObject& bottom = world.CreateObject("Bottom");
  bottom.AddComponent<Canvas>().sortOrder = -1;
  SceneObject& middle = world.CreateObject("Middle");
  // This canvas keeps its default sort order, which has to fall between -1 and 5 for the expected
  // sequence to hold.
  middle.AddComponent<Canvas>();
  // A canvas nested in another's tree is part of its parent's drawing, not a root of its own.
  Widget(bottom, "Nested", {0, 0}, {0, 0}, {1, 1}).AddComponent<Canvas>().sortOrder = 99;

  std::vector<std::string> roots;
  // Depth 0 marks the root of a drawing tree. Were Nested taken for a root, its order of 99 would
  // put it at the end of this list.
  for (const UiElement& e : UiLayout::Collect(world, {1920, 1080}))
    if (e.depth == 0) roots.push_back(e.object->name);
  EXPECT_EQ(roots, (std::vector<std::string>{"Bottom", "Middle", "Top"}));
}

}  // namespace
}  // namespace rr
