// The paged view: routed drags settle on a page by distance and speed, the edges hold, arrow keys
// and the page dots turn pages.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"

namespace rr {
namespace {

// Builds a canvas holding a full-width pager with three pages and a row for the dots. Tests act on
// it through pointer events, keys, the wheel or direct calls, then advance the world so that the
// view can take up the input and settle.
class PagedViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.windowSize = {1920, 1080};
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& root = canvas.CreateChild("Pager");
    // The pager is as wide as the window and the window has the canvas's reference size, so the
    // scale is 1 and a drag in pixels moves the same number of canvas units.
    root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {1920, 600});
    view = &root.AddComponent<PagedScrollView>();
    SceneObject& viewport = root.CreateChild("Viewport");
    viewport.AddComponent<RectTransform>().Stretch();
    SceneObject& content = viewport.CreateChild("Content");
    content.AddComponent<RectTransform>().Stretch();
    for (int i = 0; i < 3; ++i) content.CreateChild("Page " + std::to_string(i + 1)).AddComponent<RectTransform>();
    SceneObject& dots = root.CreateChild("Dots");
    dots.AddComponent<RectTransform>().Place({0.5f, 1.0f}, {0, 40}, {600, 40});
    // The dots' parent is set before the first frame, while it is still empty; the key and dot
    // test later finds one child in it for each page.
    view->dotsRoot = dots;
    world.AdvanceFrames(1);
  }

  // A drag from the middle of the view by dx window pixels in `steps` moves, one frame apart.
  void Drag(float dx, int steps) {
    const Vec2 from{960, 540};
    events.PointerDown(UiEventSystem::kMouse, from);
    for (int i = 1; i <= steps; ++i) {
      world.AdvanceFrames(1);
      // Each move gives a position measured from the start, not a step from the last one. With dx
      // = -150, 3 moves cover 50 pixels a frame and 30 moves cover 5, which is how the rows set
      // the speed.
      events.PointerMove(UiEventSystem::kMouse, from + Vec2(dx * i / steps, 0));
    }
    world.AdvanceFrames(1);
    events.PointerUp(UiEventSystem::kMouse, from + Vec2(dx, 0));
    // The release just chooses a page; this second lets the view travel there before anything is
    // checked.
    world.AdvanceRealTime(1.0);
  }
  // Left edge of a page in canvas units; 0 means that the page starts at the view's left edge.
  float PageX(int i) {
    UiElement el;
    EXPECT_TRUE(UiLayout::Find(*view->ContentRoot()->Child(static_cast<size_t>(i)), events.windowSize, el));
    return el.rect.min.x;
  }

  World world;
  // The event system is built from a reference to the world, so the world must be declared before
  // it.
  UiEventSystem events{world};
  PagedScrollView* view = nullptr;
};

struct DragCase {
  float dx;
  int steps;
  int page;
  const char* why;
};

// Adds the parameter to the plain fixture, which stays usable for the tests that take none.
class PagedViewDragTest : public PagedViewTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PagedViewDragTest, SettlesOnThePageTheDragChose) {
  Drag(GetParam().dx, GetParam().steps);
  EXPECT_EQ(view->CurrentPage(), GetParam().page) << GetParam().why;
  EXPECT_TRUE(view->IsSettled());
  EXPECT_NEAR(PageX(GetParam().page), 0.0f, 1.0f) << "the chosen page fills the view";
}

// A drag to the left shows the next page. 700 of 1920 units is about 36 percent of a page, so a
// slow drag turns it well before the halfway mark, while 150 is about 8 percent and springs back.
// The same 150 in a tenth of the moves does turn the page, so there the speed decides.
INSTANTIATE_TEST_SUITE_P(Drags, PagedViewDragTest,
                         ::testing::Values(DragCase{-700, 30, 1, "a slow long drag"},
                                           DragCase{-150, 30, 0, "a slow short drag springs back"},
                                           DragCase{-150, 3, 1, "a quick flick"},
                                           DragCase{+700, 30, 0, "nothing before the first page"},
                                           DragCase{+150, 3, 0, "a flick past the first page"}));

TEST_F(PagedViewTest, TheLastPageHoldsAndKeysAndDotsTurnPages) {
  Drag(-700, 30);
  Drag(-700, 30);
  // The first two drags reach pages 1 and 2; this one pulls against the end.
  Drag(-700, 30);
  EXPECT_EQ(view->CurrentPage(), 2) << "no page after the last";

  // The key is down for one frame and let go before the long wait, so the press turns a single
  // page.
  world.input.SetKey(Key::Left, true);
  world.AdvanceFrames(1);
  world.input.SetKey(Key::Left, false);
  world.AdvanceRealTime(1.0);
  EXPECT_EQ(view->CurrentPage(), 1);

  SceneObject& dots = *view->dotsRoot;
  // The count is asserted because the lines below dereference the children.
  ASSERT_EQ(dots.ChildCount(), 3u);
  EXPECT_EQ(dots.Child(1)->GetComponent<Image>()->color, view->currentDotColor);
  EXPECT_EQ(dots.Child(0)->GetComponent<Image>()->color, view->dotColor);
  UiElement el;
  ASSERT_TRUE(UiLayout::Find(*dots.Child(0), events.windowSize, el));
  // A tap takes window pixels, so the centre comes from WindowRect and not from the element's
  // rectangle in canvas units.
  EXPECT_TRUE(events.Tap(el.WindowRect().Center()));
  world.AdvanceRealTime(1.0);
  EXPECT_EQ(view->CurrentPage(), 0);
  EXPECT_NEAR(PageX(0), 0.0f, 1.0f);
}

TEST_F(PagedViewTest, TheWheelTurnsAPageANotchOnlyOverTheView) {
  // The wheel arrives through the world's input, so an event system registered as a service has to
  // route it. The fixture's own one is driven by direct calls instead.
  auto routed = std::make_shared<UiEventSystem>(world);
  world.SetService<UiEventSystem>(routed);
  auto wheel = [&](Vec2 at, Vec2 notches) {
    world.input.SetPointer(at, false);
    world.input.AddWheel(notches);
    world.AdvanceFrames(1);
  };
  wheel({960, 540}, {0, -1});
  EXPECT_EQ(view->CurrentPage(), 1) << "down: the next page";
  wheel({960, 540}, {1, 0});
  EXPECT_EQ(view->CurrentPage(), 2) << "right: the next page";
  // The view is 600 high about y = 540 and covers 240 to 840, so y = 60 lies above it. An upward
  // notch taken here would have gone back to page 1.
  wheel({960, 60}, {0, 1});
  EXPECT_EQ(view->CurrentPage(), 2) << "not over the view";
  wheel({960, 540}, {0, 1});
  EXPECT_EQ(view->CurrentPage(), 1);
}

TEST_F(PagedViewTest, SettlingRunsOnRealTime) {
  // Game time stands still at this scale, so the view gets to page 2 only if its movement is timed
  // by the real clock.
  world.time.timeScale = 0.0f;
  view->GoToPage(2);
  world.AdvanceRealTime(1.0);
  EXPECT_NEAR(view->ScrollOffset(), 2 * view->pageWidth, 1.0f);
}

}  // namespace
}  // namespace rr
