/*
 * Moves a row of pages by two values: page, the page aimed at, and offset, where the row is now.
 * Drags write offset directly, while keys, wheel, dots and the end of a drag go through GoToPage,
 * which sets page. OnFrame then eases offset towards page * pageWidth unless a drag holds it.
 * Layout positions the pages from offset, and UpdateDots follows page and the page count.
 */
#include "platform/ui/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"

namespace rr {

SceneObject* PagedScrollView::ContentRoot() const {
  const auto& children = Object().Children();
  if (children.empty() || children.front()->Children().empty()) return nullptr;
  return children.front()->Children().front().get();
}

int PagedScrollView::PageCount() const {
  SceneObject* content = ContentRoot();
  return content ? static_cast<int>(content->Children().size()) : 0;
}

bool PagedScrollView::IsSettled() const { return !dragging && std::abs(offset - TargetOffset()) < 0.5f; }

void PagedScrollView::GoToPage(int index, bool animate) {
  const int last = std::max(0, PageCount() - 1);
  // last is at least 0, so the clamp's bounds stay in order and a view without pages rests on page
  // 0.
  const int target = std::clamp(index, 0, last);
  const bool changed = target != page;
  page = target;
  if (!animate) offset = TargetOffset();
  Layout();
  UpdateDots();
  // Listeners run once the new page is chosen and the dots are updated; an animated turn is still
  // under way then.
  if (changed)
    for (auto& f : onPageChanged) f(page);
}

void PagedScrollView::OnBeginDrag(const PointerEvent& e) {
  // The event's rectangle has no size when the layout does not find this view; the width known so
  // far is kept then.
  if (e.rect.Size().x > 1.0f) pageWidth = e.rect.Size().x;
  dragging = true;
  dragStartOffset = offset;
  dragStartTime = lastMoveTime = GetWorld().time.realTime;
  velocity = 0.0f;
}

void PagedScrollView::OnDrag(const PointerEvent& e) {
  if (!dragging) return;
  // Past the first and the last page the pages follow the pointer at a third of its speed.
  const float maxOffset = std::max(0, PageCount() - 1) * pageWidth;
  // The offset runs against the pointer: from 0, a move of -30 gives 30. A move of +30 would give
  // -30, outside the range, and is cut to -10.
  float next = offset - e.delta.x;
  if (next < 0.0f || next > maxOffset) next = offset - e.delta.x / 3.0f;
  offset = next;
  const double now = GetWorld().time.realTime;
  const double dt = now - lastMoveTime;
  // Each move weighs half and older ones fade by half. Moves with practically the same clock
  // reading are left out, which avoids dividing by zero.
  if (dt > 1e-4) velocity = 0.5f * velocity + 0.5f * static_cast<float>(e.delta.x / dt);
  lastMoveTime = now;
  Layout();
}

void PagedScrollView::OnEndDrag(const PointerEvent& e) {
  if (!dragging) return;
  dragging = false;
  // A pointer that stopped before letting go does not flick.
  if (GetWorld().time.realTime - lastMoveTime > 0.15) velocity = 0.0f;
  const float moved = offset - dragStartOffset;  // positive: towards later pages
  int target = page;
  // Leftward speed is negative and leads to later pages. With the defaults, a slow drag of 400
  // units passes 0.2 * 1920 = 384 and turns forward, but a flick to the right at 1000 turns back
  // even after those 400.
  if (velocity < -flickSpeed || (velocity <= flickSpeed && moved > turnFraction * pageWidth)) target = page + 1;
  else if (velocity > flickSpeed || moved < -turnFraction * pageWidth) target = page - 1;
  // The clamp in GoToPage sends a turn past either end back to the end page.
  GoToPage(target);
}

void PagedScrollView::OnFrame() {
  if (keyboardPaging && !dragging) {
    const Input& in = GetWorld().input;
    if (in.GetKeyDown(Key::Right)) NextPage();
    if (in.GetKeyDown(Key::Left)) PreviousPage();
    // The wheel over the view: one page a notch, down or right for the next page.
    const Vec2 wheel = in.Wheel();
    // The axis that turned further decides, the vertical one on a tie; a wheel y of -1 becomes a
    // notch of 1, the next page.
    const float notch = std::abs(wheel.x) > std::abs(wheel.y) ? wheel.x : -wheel.y;
    if (notch != 0.0f && PointerOver()) GoToPage(page + (notch > 0.0f ? 1 : -1));
  }
  if (!dragging) {
    const float target = TargetOffset();
    // The exponential makes settling independent of the frame rate: at rate 14 a frame of 1/60 s
    // covers about 21% of the remaining distance, and two half frames cover the same.
    const float k = 1.0f - std::exp(-settleRate * GetWorld().time.realDeltaTime);
    offset += (target - offset) * k;
    // Easing alone only creeps closer, so the last half unit is jumped.
    if (std::abs(target - offset) < 0.5f) offset = target;
  }
  Layout();
  UpdateDots();
}

bool PagedScrollView::PointerOver() const {
  const World& world = GetWorld();
  const auto* events = world.GetService<UiEventSystem>();
  UiElement el;
  // Without the event system's window size to place the pointer, any wheel turn counts.
  if (!events || !UiLayout::Find(Object(), events->windowSize, el)) return true;
  return el.WindowRect().Contains(world.input.PointerPosition());
}

void PagedScrollView::Layout() {
  SceneObject* content = ContentRoot();
  if (!content) return;
  int i = 0;
  for (auto& child : content->Children()) {
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) rt = &child->AddComponent<RectTransform>();
    rt->anchorMin = Vec2(0.0f);
    rt->anchorMax = Vec2(1.0f);
    rt->pivot = Vec2(0.5f);
    rt->sizeDelta = Vec2(0.0f);
    // At offset 1920 with the default width, page 0 sits at -1920 and page 1 at 0, filling the
    // view.
    rt->SetAnchoredPosition({i * pageWidth - offset, 0.0f});
    ++i;
  }
}

void PagedScrollView::UpdateDots() {
  SceneObject* dots = dotsRoot.Get();
  if (!dots) return;
  const int count = PageCount();
  if (count != dotsShown) {
    // Old dots leave the row at once; their objects go at the end of the frame.
    const auto old = dots->Children();
    // old is a copy because SetParent takes children out of the list that would otherwise be
    // walked here.
    for (auto& child : old) {
      child->SetActive(false);
      child->SetParent(nullptr, false);
      GetWorld().Destroy(*child);
    }
    // A single page needs no dots.
    const int shown = count > 1 ? count : 0;
    // Centres the row: three dots of 34 with gaps of 22 are 146 wide, so their centres lie at -56,
    // 0 and 56.
    const float width = shown * dotSize + std::max(0, shown - 1) * dotGap;
    for (int i = 0; i < shown; ++i) {
      SceneObject& dot = dots->CreateChild("Dot " + std::to_string(i + 1));
      dot.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {-width / 2 + dotSize / 2 + i * (dotSize + dotGap), 0.0f},
                                              Vec2(dotSize));
      dot.AddComponent<Image>(dotColor, "ui/circle");
      // The listener holds a Ref, not this, so a press after the view is gone does nothing.
      Ref<PagedScrollView> self(*this);
      dot.AddComponent<Button>().AddListener([self, i] {
        if (auto* v = self.Get()) v->GoToPage(i);
      });
    }
    dotsShown = count;
    // New dots all start in dotColor; -1 matches no page and forces the colouring below.
    dotsLit = -1;
  }
  if (dotsLit == page) return;
  int i = 0;
  for (auto& child : dots->Children())
    if (auto* img = child->GetComponent<Image>()) img->color = i++ == page ? currentDotColor : dotColor;
  dotsLit = page;
}

}  // namespace rr
