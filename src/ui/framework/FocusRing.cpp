#include "ui/framework/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ShapeList.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "ui/framework/FocusNeighbours.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/UiFactory.h"

namespace rr {

namespace {

struct Target {
  SceneObject* object;
  UiRect rect;
};

// Layout in the canvas's own reference size: directions and distances do not depend on the window.
Vec2 LayoutSize(const SceneObject& ring) {
  const Canvas* canvas = ring.GetComponentInParent<Canvas>();
  return canvas ? canvas->referenceResolution : Vec2{1920.0f, 1080.0f};
}

// The buttons a pointer could press now, each at its laid-out rectangle (live, interactable and
// not covered at its centre: a pop-up's backdrop hides the screen below it), and the ring's own
// rectangle (the canvas it stretches over).
std::vector<Target> Targets(World& world, const SceneObject& ring, UiRect& ringRect) {
  UiEventSystem events(world);
  events.windowSize = LayoutSize(ring);
  std::vector<Target> out;
  for (const UiElement& e : UiLayout::Collect(world, events.windowSize)) {
    if (e.object == &ring) ringRect = e.rect;
    Button* b = e.object->GetComponent<Button>();
    if (b && b->IsLive() && b->interactable && events.PressTargetAt(e.WindowRect().Center()) == b)
      out.push_back({e.object, e.rect});
  }
  return out;
}

}  // namespace

FocusRing& FocusRing::Create(SceneObject& canvas) {
  SceneObject& o = UiFactory::Fill(canvas, "FocusRing");
  o.AddComponent<ShapeList>().clip = false;
  return o.AddComponent<FocusRing>();
}

Button* FocusRing::Focused() const {
  SceneObject* o = focused.Get();
  return o ? o->GetComponent<Button>() : nullptr;
}

void FocusRing::Focus(Button* button) {
  if (button)
    focused.Reset(&button->Object());
  else
    focused.Reset();
}

bool FocusRing::Press() {
  Button* b = Focused();
  return b && Reachable(*b) && b->Click();
}

bool FocusRing::Reachable(const Button& button) {
  if (!button.IsLive() || !button.interactable) return false;
  const SceneObject& object = button.Object();
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  UiEventSystem events(object.GetWorld());
  events.windowSize = canvas ? canvas->referenceResolution : Vec2{1920.0f, 1080.0f};
  UiElement e;
  return UiLayout::Find(object, events.windowSize, e) && events.PressTargetAt(e.WindowRect().Center()) == &button;
}

void FocusRing::FollowMainAction() {
  Button* b = Focused();
  if (!focused.Get() || (b && Reachable(*b))) return;
  focused.Reset();
  if (Button* main = firstStop ? firstStop() : nullptr; main && Reachable(*main)) focused.Reset(&main->Object());
}

void FocusRing::OnFrame() {
  const Input& in = GetWorld().input;
  GUIManager* gui = GUIManager::Instance.Get();
  SceneObject* screen = gui ? gui->CURRENTPANEL() : nullptr;
  if (screen != focusedScreen.Get() || in.PointerWentDown()) focused.Reset();
  for (const Touch& t : in.Touches())
    if (t.phase == Touch::Phase::Began) focused.Reset();
  focusedScreen.Reset(screen);
  if (gui && offOn.count(gui->CURRENTSCREENNAME())) {
    focused.Reset();
    Redraw();
    return;
  }
  FollowMainAction();

  using B = GamepadButton;
  if (in.GetKeyDown(Key::Right) || in.GetButtonDown(B::DpadRight)) Move({1.0f, 0.0f});
  if (in.GetKeyDown(Key::Left) || in.GetButtonDown(B::DpadLeft)) Move({-1.0f, 0.0f});
  if (in.GetKeyDown(Key::Down) || in.GetButtonDown(B::DpadDown)) Move({0.0f, 1.0f});
  if (in.GetKeyDown(Key::Up) || in.GetButtonDown(B::DpadUp)) Move({0.0f, -1.0f});
  // The stick steps once per push; its y is up, the screen's down.
  const Vec2 push(in.GetAxis(GamepadAxis::LeftX), -in.GetAxis(GamepadAxis::LeftY));
  if (glm::length(push) < kStickRest) {
    stick = Vec2(0.0f);
  } else if (stick == Vec2(0.0f) && std::max(std::fabs(push.x), std::fabs(push.y)) > kStickPush) {
    stick = std::fabs(push.x) > std::fabs(push.y) ? Vec2(push.x > 0 ? 1.0f : -1.0f, 0.0f)
                                                  : Vec2(0.0f, push.y > 0 ? 1.0f : -1.0f);
    Move(stick);
  }
  Redraw();
}

void FocusRing::Move(Vec2 direction) {
  UiRect ringRect;
  const std::vector<Target> targets = Targets(GetWorld(), Object(), ringRect);
  const Target* from = nullptr;
  for (const Target& t : targets)
    if (t.object == focused.Get()) from = &t;

  if (Button* main = !from && firstStop ? firstStop() : nullptr)
    for (const Target& t : targets)
      if (t.object == &main->Object()) {
        focused.Reset(t.object);
        return;
      }

  const Target* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  if (from) {
    // A button may name its neighbour that way (where the nearest one is not the one wanted).
    if (const auto* links = from->object->GetComponent<FocusNeighbours>())
      if (const Button* next = links->Toward(direction))
        for (const Target& t : targets)
          if (t.object == &next->Object()) {
            focused.Reset(t.object);
            return;
          }
    // Only what lies that way, within about 60 degrees of it (down from the bottom row does not
    // slide along the row); straying sideways costs double.
    for (const Target& t : targets) {
      const Vec2 delta = t.rect.Center() - from->rect.Center();
      const float along = delta.x * direction.x + delta.y * direction.y;
      const float across = std::fabs(delta.x * direction.y - delta.y * direction.x);
      if (t.object == from->object || along < 1.0f || 2.0f * along < across) continue;
      const float score = along + 2.0f * across;
      if (score < bestScore) bestScore = score, best = &t;
    }
  } else {
    // Nothing ringed yet: the first move rings the button nearest the middle of the screen.
    for (const Target& t : targets) {
      const Vec2 d = t.rect.Center() - ringRect.Center();
      const float score = d.x * d.x + d.y * d.y;
      if (score < bestScore) bestScore = score, best = &t;
    }
  }
  if (best) focused.Reset(best->object);
}

void FocusRing::Redraw() {
  ShapeList* shapes = Object().GetComponent<ShapeList>();
  if (!shapes) return;
  shapes->Clear();
  SceneObject* target = focused.Get();
  if (!target || !Focused() || !Focused()->IsLive()) return;
  UiElement ring, button;
  const Vec2 size = LayoutSize(Object());
  if (!UiLayout::Find(Object(), size, ring) || !UiLayout::Find(*target, size, button)) return;
  const Vec2 c = ring.rect.Center();
  const Vec2 lo = button.rect.min - Vec2{kRingMargin} - c;
  const Vec2 hi = button.rect.max + Vec2{kRingMargin} - c;
  shapes->Polygon({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}, Color::Rgb(Palette::kAccent, 1.0f));
  shapes->shapes.back().outline = true;
  shapes->shapes.back().lineWidth = kRingWidth;
}

}  // namespace rr
