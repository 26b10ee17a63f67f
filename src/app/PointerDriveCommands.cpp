#include "app/PointerDriveCommands.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/DriveProtocol.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"

namespace rr {

namespace {

using json = nlohmann::json;
using Request = DriveProtocol::Request;
using DriveError = DriveProtocol::DriveError;

std::string PathOf(const SceneObject& o) {
  std::string path = o.name;
  for (const SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
  return path;
}

json PathOrNull(const Component* c) { return c ? json(PathOf(c->Object())) : json(nullptr); }

// What a real pointer's event gives the game besides the UI's event: the raw pointer state that
// views read (the mouse for kMouse, a finger for 0..9).
void RawPointer(Input& input, int id, Vec2 p, bool down) {
  if (id == UiEventSystem::kMouse)
    input.SetPointer(p, down);
  else
    input.SetTouch(id, p, down);
}

}  // namespace

UiPointerHandler* PointerDriveCommands::HandlerAbove(SceneObject& object, bool drag) {
  for (SceneObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components())
      if (auto* h = dynamic_cast<UiPointerHandler*>(c.get()); h && h->IsLive() && (drag ? h->HandlesDrag() : h->HandlesPress()))
        return h;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

void PointerDriveCommands::AddTo(DriveProtocol& protocol) {
  // Pointer state the event system keeps to itself: where each pointer was last put.
  auto pointerAt = std::make_shared<std::map<int, Vec2>>();

  // A position to aim at: the centre of "path" as laid out, or "x", "y" in window pixels.
  auto target = [&protocol](Request& r) {
    UiEventSystem& ui = protocol.Ui();
    if (r.Has("path")) {
      SceneObject& o = r.Object();
      UiElement element;
      if (!UiLayout::Find(o, ui.windowSize, element)) throw DriveError(DriveProtocol::Quoted(PathOf(o)) + " is not on screen");
      return element.WindowRect().Center();
    }
    return Vec2(static_cast<float>(r.Number("x", 0.0, ui.windowSize.x)),
                static_cast<float>(r.Number("y", 0.0, ui.windowSize.y)));
  };
  auto pointerId = [](Request& r) { return r.Int("pointer", -1, 9, UiEventSystem::kMouse); };
  // The handler a press at `p` reaches (what a player's finger would press).
  auto hitAt = [&protocol](Vec2 p) { return PathOrNull(protocol.Ui().PressTargetAt(p)); };
  auto press = [&protocol](World& world, int id, Vec2 p) {
    RawPointer(world.input, id, p, true);
    protocol.Ui().PointerDown(id, p);
  };
  auto moveTo = [&protocol](World& world, int id, Vec2 p) {
    RawPointer(world.input, id, p, true);
    protocol.Ui().PointerMove(id, p);
  };
  auto release = [&protocol, pointerAt](World& world, int id, Vec2 p) {
    UiEventSystem& ui = protocol.Ui();
    UiPointerHandler* pressed = ui.PressedBy(id);
    const bool clicked = pressed && ui.PressTargetAt(p) == pressed;
    RawPointer(world.input, id, p, false);
    ui.PointerUp(id, p);
    pointerAt->erase(id);
    return clicked;
  };
  // Press, move by `by` over `seconds` of frames, let go.
  auto drag = [&protocol, target, hitAt, press, moveTo, release](Request& r, double defaultSeconds) {
    UiEventSystem& ui = protocol.Ui();
    const Vec2 from = target(r);
    auto by = r.in.find("by");
    if (by == r.in.end() || !by->is_array() || by->size() != 2 || !(*by)[0].is_number() || !(*by)[1].is_number())
      throw DriveError("by must be [dx, dy]");
    const double dx = (*by)[0].get<double>(), dy = (*by)[1].get<double>();
    if (!(std::abs(dx) <= 10000.0 && std::abs(dy) <= 10000.0)) throw DriveError("by must be within -10000..10000");
    const Vec2 delta(static_cast<float>(dx), static_cast<float>(dy));
    const double seconds = r.Number("seconds", 0.0, 10.0, defaultSeconds);
    const int steps = std::max(2, static_cast<int>(std::lround(seconds * 60.0)));
    const float dt = static_cast<float>(seconds / steps);
    r.out["hit"] = hitAt(from);
    UiElement hit = ui.Raycast(from);
    r.out["drag"] = hit.object ? PathOrNull(PointerDriveCommands::HandlerAbove(*hit.object, true)) : json(nullptr);
    // A frame with the pointer down and still before it moves, as a hand's drag has.
    press(r.world, UiEventSystem::kMouse, from);
    if (dt > 0.0f) r.world.Frame(dt);
    for (int i = 1; i <= steps; ++i) {
      moveTo(r.world, UiEventSystem::kMouse, from + delta * (static_cast<float>(i) / steps));
      if (dt > 0.0f) r.world.Frame(dt);
    }
    r.out["clicked"] = release(r.world, UiEventSystem::kMouse, from + delta);
  };

  protocol.Add("click", [](Request& r) {
    auto* b = r.Object().GetComponent<Button>();
    if (!b) throw DriveError("no button there");
    r.out["clicked"] = b->Click();
  });
  // Where a finger would go for "path": for a driver that taps with real input events (a browser
  // test), in window units.
  protocol.Add("where", [target, hitAt](Request& r) {
    const Vec2 p = target(r);
    r.out["x"] = p.x;
    r.out["y"] = p.y;
    r.out["hit"] = hitAt(p);
  });
  protocol.Add("tap", [&protocol, target, hitAt](Request& r) {
    const Vec2 p = target(r);
    r.out["hit"] = hitAt(p);
    RawPointer(r.world.input, UiEventSystem::kMouse, p, true);
    RawPointer(r.world.input, UiEventSystem::kMouse, p, false);
    r.out["clicked"] = protocol.Ui().Tap(p);
  });
  protocol.Add("press", [target, hitAt, pointerId, pointerAt, press](Request& r) {
    const Vec2 p = target(r);
    const int id = pointerId(r);
    r.out["hit"] = hitAt(p);
    press(r.world, id, p);
    (*pointerAt)[id] = p;
  });
  protocol.Add("move", [&protocol, target, pointerId, pointerAt, moveTo](Request& r) {
    const int id = pointerId(r);
    if (!protocol.Ui().IsPointerDown(id)) throw DriveError("pointer " + std::to_string(id) + " is not down");
    const Vec2 p = target(r);
    moveTo(r.world, id, p);
    (*pointerAt)[id] = p;
  });
  protocol.Add("release", [&protocol, target, pointerId, pointerAt, release](Request& r) {
    const int id = pointerId(r);
    if (!protocol.Ui().IsPointerDown(id)) throw DriveError("pointer " + std::to_string(id) + " is not down");
    const Vec2 p = r.Has("x") || r.Has("path") ? target(r) : (*pointerAt)[id];
    r.out["clicked"] = release(r.world, id, p);
  });
  protocol.Add("hold", [&protocol, target, hitAt, press, release](Request& r) {
    const Vec2 p = target(r);
    const double seconds = r.Number("seconds", 0.0, 3600.0);
    UiEventSystem& ui = protocol.Ui();
    r.out["hit"] = hitAt(p);
    press(r.world, UiEventSystem::kMouse, p);
    // Weakly: the time held may load another scene and take the handler with it.
    UiPointerHandler* pressedAtFirst = ui.PressedBy(UiEventSystem::kMouse);
    const std::weak_ptr<Component> pressed = pressedAtFirst ? pressedAtFirst->weak_from_this() : std::weak_ptr<Component>();
    r.world.AdvanceRealTime(seconds);
    const auto still = pressed.lock();
    r.out["held"] = still && !still->IsDestroyed() && ui.PressedBy(UiEventSystem::kMouse) == still.get();
    r.out["clicked"] = release(r.world, UiEventSystem::kMouse, p);
  });
  protocol.Add("drag", [drag](Request& r) { drag(r, 0.3); });
  protocol.Add("swipe", [drag](Request& r) { drag(r, 0.12); });
}

}  // namespace rr
