// A horizontally paged scroll view that snaps to whole pages. Its first child is the viewport and
// the viewport's first child the content root: every child of the content root is one page, laid
// side by side one view-width apart. A drag moves the pages with the pointer; on release the view
// settles on a page chosen by the drag's distance and speed. Left and Right keys turn the page
// while keyboardPaging is on. Optional page dots: one per page under dotsRoot, the current one lit,
// each pressable. The mouse wheel over the view turns one page a notch.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiPointerHandler.h"

namespace rr {

class PagedScrollView : public UiPointerHandler {
 public:
  // Reference units between two pages; taken from the view's own width at the first drag.
  float pageWidth = 1920.0f;
  // A release faster than this (reference units a second) turns the page whatever the distance.
  float flickSpeed = 900.0f;
  // A slower release turns the page once the drag went this fraction of a page.
  float turnFraction = 0.2f;
  // How quickly the pages settle (per second); the settling runs in real time.
  float settleRate = 14.0f;
  bool keyboardPaging = true;

  // Where the dots go (none when empty) and how they look.
  Ref<SceneObject> dotsRoot;
  float dotSize = 34.0f;
  float dotGap = 22.0f;
  Color dotColor{1.0f, 1.0f, 1.0f, 0.35f};
  Color currentDotColor{1.0f, 0.7f, 0.0f, 1.0f};

  // Called with the page (0-based) each time the view settles on a different page.
  std::vector<std::function<void(int)>> onPageChanged;

  SceneObject* ContentRoot() const;
  int PageCount() const;
  int CurrentPage() const { return page; }
  // The content's horizontal offset now, in reference units (0 = first page in place).
  float ScrollOffset() const { return offset; }
  bool IsSettled() const;
  // Clamped to the pages there are; at once, or settling in real time.
  void GoToPage(int index, bool animate = true);
  void NextPage() { GoToPage(page + 1); }
  void PreviousPage() { GoToPage(page - 1); }

  bool HandlesDrag() const override { return true; }
  bool HandlesPress() const override { return false; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnFrame() override;

 private:
  void Layout();
  void UpdateDots();
  bool PointerOver() const;
  float TargetOffset() const { return page * pageWidth; }

  int page = 0;
  float offset = 0.0f;
  bool dragging = false;
  double dragStartTime = 0.0;
  float dragStartOffset = 0.0f;
  // Pointer speed over the last moves, reference units a second (positive to the right).
  float velocity = 0.0f;
  double lastMoveTime = 0.0;
  int dotsShown = -1;
  int dotsLit = -1;
};

}  // namespace rr
