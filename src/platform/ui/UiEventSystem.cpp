// Hit testing and press/drag routing of UI pointers.
#include "platform/ui/UiEventSystem.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rr {
namespace {

// One component that is not destroyed and takes the pointer is enough. A handler counts whether
// interactable or not, so a disabled one still covers what lies below it.
bool TakesPointer(const SceneObject& o) {
  for (const auto& c : o.Components()) {
    if (c->IsDestroyed()) continue;
    if (dynamic_cast<const UiPointerHandler*>(c.get())) return true;
    if (auto* img = dynamic_cast<const Image*>(c.get()); img && img->raycastTarget) return true;
    if (auto* txt = dynamic_cast<const Text*>(c.get()); txt && txt->raycastTarget) return true;
  }
  return false;
}

}  // namespace

UiElement UiEventSystem::Raycast(Vec2 windowPos) const {
  const auto elements = UiLayout::Collect(world, windowSize);
  // Walked from the back, so among overlapping elements the one collected last wins.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    // Rectangles are in reference units: at 0.5 pixels per unit, window x 480 is tested as 960.
    if (!it->rect.Contains(windowPos / it->pixelsPerUnit)) continue;
    if (TakesPointer(*it->object)) return *it;
  }
  return {};
}

template <class Wants>
UiPointerHandler* UiEventSystem::Bubble(SceneObject* from, Wants wants) {
  for (SceneObject* o = from; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* h = dynamic_cast<UiPointerHandler*>(c.get());
      if (!h || !h->IsLive() || !wants(*h)) continue;
      // The search ends here even for a disabled handler, so its press does not fall through to a
      // parent.
      return h->IsInteractable() ? h : nullptr;
    }
    // Events stay inside their canvas.
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

UiPointerHandler* UiEventSystem::PressTargetAt(Vec2 windowPos) const {
  const UiElement hit = Raycast(windowPos);
  return hit.object ? Bubble(hit.object, [](const UiPointerHandler& h) { return h.HandlesPress(); }) : nullptr;
}

PointerEvent UiEventSystem::MakeEvent(const UiPointerHandler& h, int id, Vec2 windowPos, const PointerState& s) const {
  PointerEvent e;
  e.pointerId = id;
  e.windowPosition = windowPos;
  UiElement el;
  float ppu = 1.0f;
  // When the layout does not find the handler, the scale stays 1 and the rectangle keeps its
  // default, so positions are then plain window pixels.
  if (UiLayout::Find(h.Object(), windowSize, el)) {
    ppu = el.pixelsPerUnit;
    e.rect = el.rect;
  }
  e.position = windowPos / ppu;
  e.pressPosition = s.pressWindowPos / ppu;
  // Measured from the previous move, not from the press, which is why PointerMove updates
  // lastWindowPos only after sending its events.
  e.delta = (windowPos - s.lastWindowPos) / ppu;
  return e;
}

void UiEventSystem::Release(UiPointerHandler& h, const PointerEvent& e) {
  // Several pointers may hold one handler, hence a count; it drops before OnPointerUp, so the
  // callback already sees this pointer's press gone.
  if (h.pressCount > 0) --h.pressCount;
  h.OnPointerUp(e);
}

void UiEventSystem::PointerDown(int id, Vec2 windowPos) {
  // A second down without an up first ends the earlier press, so its handler still gets its
  // release.
  if (pointers.count(id)) PointerUp(id, windowPos);
  PointerState s;
  s.pressWindowPos = s.lastWindowPos = windowPos;
  const UiElement hit = Raycast(windowPos);
  if (hit.object) {
    // Press and drag targets are sought separately: a child can hold the press while a
    // PagedScrollView above it, which refuses presses, waits for the drag.
    s.press = Bubble(hit.object, [](const UiPointerHandler& h) { return h.HandlesPress(); });
    s.drag = Bubble(hit.object, [](const UiPointerHandler& h) { return h.HandlesDrag(); });
  }
  // Stored and marked as held before OnPointerDown runs, so IsPointerDown and PressedBy already
  // answer for this pointer inside the callback.
  auto& stored = pointers[id] = s;
  if (UiPointerHandler* p = stored.press.Get()) {
    stored.pressHeld = true;
    ++p->pressCount;
    p->OnPointerDown(MakeEvent(*p, id, windowPos, stored));
  }
}

void UiEventSystem::PointerMove(int id, Vec2 windowPos) {
  auto it = pointers.find(id);
  if (it == pointers.end()) return;
  PointerState& s = it->second;
  UiPointerHandler* drag = s.drag.Get();
  // The distance counts from the press: with a threshold of 12, three moves of 5 pixels start the
  // drag at 15, yet the first events carry only the last 5 as delta.
  if (drag && !s.dragging && glm::length(windowPos - s.pressWindowPos) >= dragThreshold) {
    s.dragging = true;
    // A parent's drag takes the press away from the pressed child: no click follows.
    if (UiPointerHandler* p = s.press.Get(); p && p != drag && s.pressHeld) {
      s.pressHeld = false;
      Release(*p, MakeEvent(*p, id, windowPos, s));
    }
    drag->OnBeginDrag(MakeEvent(*drag, id, windowPos, s));
  }
  // Looked up again because OnBeginDrag may have destroyed the handler.
  if (s.dragging && (drag = s.drag.Get())) drag->OnDrag(MakeEvent(*drag, id, windowPos, s));
  s.lastWindowPos = windowPos;
}

void UiEventSystem::PointerUp(int id, Vec2 windowPos) {
  auto it = pointers.find(id);
  if (it == pointers.end()) return;
  // Copied and erased before any callback, so a handler that calls back into this class finds the
  // pointer already up. The order is end of drag, release, then click.
  PointerState s = it->second;
  pointers.erase(it);
  if (s.dragging)
    if (UiPointerHandler* d = s.drag.Get()) d->OnEndDrag(MakeEvent(*d, id, windowPos, s));
  UiPointerHandler* p = s.press.Get();
  if (!p || !s.pressHeld) return;
  const PointerEvent e = MakeEvent(*p, id, windowPos, s);
  // OnPointerUp may destroy the handler or change what lies under the pointer, so both are checked
  // again before the click.
  Release(*p, e);
  // A drag by the pressed handler itself (a slider) is still a click when released over it.
  if (s.press.Get() && PressTargetAt(windowPos) == p) {
    ++clicksDelivered;
    p->OnPointerClick(e);
  }
}

void UiEventSystem::CancelAll() {
  // The map is emptied before the callbacks, so they see no pointer down; the clear is needed
  // because a moved-from map has no guaranteed contents.
  auto all = std::move(pointers);
  pointers.clear();
  for (auto& [id, s] : all) {
    if (s.dragging)
      if (UiPointerHandler* d = s.drag.Get()) d->OnEndDrag(MakeEvent(*d, id, s.lastWindowPos, s));
    if (UiPointerHandler* p = s.press.Get(); p && s.pressHeld) Release(*p, MakeEvent(*p, id, s.lastWindowPos, s));
  }
}

bool UiEventSystem::Tap(Vec2 windowPos) {
  // PointerUp returns nothing, so a click is recognised by the counter having moved.
  const int before = clicksDelivered;
  PointerDown(kMouse, windowPos);
  PointerUp(kMouse, windowPos);
  return clicksDelivered != before;
}

UiPointerHandler* UiEventSystem::PressedBy(int id) const {
  auto it = pointers.find(id);
  return it != pointers.end() && it->second.pressHeld ? it->second.press.Get() : nullptr;
}

}  // namespace rr
