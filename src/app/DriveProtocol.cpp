/*
 * Turns one line of JSON into one line of answer by running a named command against the live
 * World. Handle parses the line, finds the command in a list filled by AddBuiltIns, the ad
 * commands and outside callers of Add, and gives its handler a Request whose getters check the
 * fields they read. Handlers write into a shared answer, and an exception replaces that answer
 * with an "ok": false line. The pointer commands share one UiEventSystem, so a press, its moves
 * and its release can arrive on separate lines. Game time passes in the commands that run frames,
 * such as advance, hold and drag.
 */
#include "app/DriveProtocol.h"

#include "app/AdsDriveCommands.h"

#include <cxxabi.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/application/Application.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/GearToggle.h"
#include "run/Autopilot.h"
#include "run/GameTags.h"
#include "run/RunReporter.h"
#include "services/ZorSceneLoader.h"
#include "ui/framework/GUIManager.h"

namespace rr {

namespace {

using json = nlohmann::json;
using Request = DriveProtocol::Request;
using DriveError = DriveProtocol::DriveError;

constexpr int kMaxDepth = 32;
// 1 << 20 is 1,048,576 bytes; a line of exactly that length is still accepted.
constexpr size_t kMaxLine = 1 << 20;
constexpr float kFrame = 1.0f / 60.0f;

struct KeyName {
  const char* name;
  Key key;
};
// Names are matched exactly, case included: "W" is a key here and "w" is not.
constexpr KeyName kKeys[] = {
    {"W", Key::W},         {"A", Key::A},         {"S", Key::S},         {"D", Key::D},
    {"Up", Key::Up},       {"Down", Key::Down},   {"Left", Key::Left},   {"Right", Key::Right},
    {"Space", Key::Space}, {"R", Key::R},         {"H", Key::H},         {"P", Key::P},
    {"Escape", Key::Escape}, {"Enter", Key::Enter},
};

json Fail(const std::string& why) { return {{"ok", false}, {"error", why}}; }

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Writes a bound for an error message. Whole values print plainly, so 3600.0 reads "3600"; the
// 1e18 limit keeps the cast within long long, and larger ones such as FLT_MAX print as
// 3.40282346638529e+38.
std::string NumberText(double v) {
  char buffer[40];
  if (v == std::floor(v) && std::abs(v) < 1e18)
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v));
  else
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
  return buffer;
}

// Parses one line; a key given twice in one object and absurd nesting are errors, not last-wins.
json ParseLine(const std::string& line) {
  // The length is checked before any parsing, so an oversized line costs nothing more.
  if (line.size() > kMaxLine) throw DriveError("line longer than " + std::to_string(kMaxLine) + " bytes");
  // Holds one set of seen keys for each object still open. The same key at two levels is therefore
  // fine, as in {"a":{"a":1}}, while {"a":1,"a":2} is refused.
  std::vector<std::set<std::string>> keys;
  const json::parser_callback_t check = [&](int depth, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        // The outermost object or array starts at depth 0, so 32 levels pass and the 33rd is
        // refused.
        if (depth >= kMaxDepth) throw DriveError("nested deeper than " + std::to_string(kMaxDepth));
        if (event == json::parse_event_t::object_start) keys.emplace_back();
        break;
      case json::parse_event_t::object_end:
        if (!keys.empty()) keys.pop_back();
        break;
      case json::parse_event_t::key:
        if (!keys.empty() && !keys.back().insert(parsed.get<std::string>()).second)
          throw DriveError("duplicate key " + Quoted(parsed.get<std::string>()));
        break;
      default:
        break;
    }
    return true;
  };
  try {
    // A valid line that is not an object, such as [1], gets through here; Handle refuses it for
    // having no "cmd".
    return json::parse(line, check);
  } catch (const json::exception&) {
    throw DriveError("not a JSON object");
  }
}

json Vec(const Vec3& v) { return json::array({v.x, v.y, v.z}); }

// Climbs from the object to its root and puts each parent's name in front, which gives a form like
// "Root/Panel/Button".
std::string PathOf(const SceneObject& o) {
  std::string path = o.name;
  for (const SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
  return path;
}

// Null rather than a missing field, so a tester can tell that nothing was hit from a command that
// does not report it.
json PathOrNull(const Component* c) { return c ? json(PathOf(c->Object())) : json(nullptr); }

// typeid on a reference gives the object's real class, not Component. The demangled text is
// allocated with malloc, hence the free, which also accepts null; if demangling fails, the raw
// name is used. "rr::Button" comes out as "Button".
std::string ComponentName(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : mangled;
  std::free(plain);
  if (name.rfind("rr::", 0) == 0) name.erase(0, 4);
  return name;
}

// The handler a press on `object` reaches: the nearest one at or above it within its canvas.
UiPointerHandler* HandlerAbove(SceneObject& object, bool drag) {
  for (SceneObject* o = &object; o; o = o->Parent()) {
    // A handler that is not live, or does not take this kind of gesture, does not end the search:
    // the next component or the parent is tried.
    for (const auto& c : o->Components())
      if (auto* h = dynamic_cast<UiPointerHandler*>(c.get()); h && h->IsLive() && (drag ? h->HandlesDrag() : h->HandlesPress()))
        return h;
    // The canvas object's own components have been tried by now; nothing above the canvas is.
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// Null means no press handler at or above the object; false means there is one but it is not
// interactable.
json Interactable(SceneObject& object) {
  UiPointerHandler* h = HandlerAbove(object, false);
  return h ? json(h->IsInteractable()) : json(nullptr);
}

const char* FillName(FillMethod m) {
  switch (m) {
    case FillMethod::None: return "none";
    case FillMethod::Horizontal: return "horizontal";
    case FillMethod::Vertical: return "vertical";
    case FillMethod::Radial360: return "radial";
  }
  return "none";
}

// Gives the car of the first player-tagged object that has one, or null when no such car is
// loaded. "drive" treats null as an error, "autopilot" just skips the truck.
CarController* PlayerCar(World& world) {
  for (SceneObject* o : world.FindObjectsWithTag(GameTags::Player))
    if (auto* car = o->GetComponentInChildren<CarController>()) return car;
  return nullptr;
}

// Throws instead of returning null, so the save commands can use the result unchecked and the
// tester reads "no store".
KeyValueStore& Store(World& world) {
  auto* store = world.GetService<KeyValueStore>();
  if (!store) throw DriveError("no store");
  return *store;
}

}  // namespace

// --- Request ---------------------------------------------------------------------------------

bool Request::Has(std::string_view name) const { return in.contains(name); }

// Resolves the "path" field, which is required. A failed lookup ends the command here, so handlers
// never see a null object.
SceneObject& Request::Object() const {
  const std::string path = String("path");
  SceneObject* o = world.Find(path);
  if (!o) throw DriveError("no object at " + Quoted(path));
  return *o;
}

std::string Request::String(std::string_view name) const {
  auto it = in.find(name);
  if (it == in.end()) throw DriveError("missing " + Quoted(name));
  if (!it->is_string()) throw DriveError(Quoted(name) + " must be a string");
  return it->get<std::string>();
}

// Only an absent field takes the default. One that is present but not a boolean, such as 1 or
// null, is refused, so a typing slip is not read as the default.
bool Request::Bool(std::string_view name, bool defaultValue) const {
  auto it = in.find(name);
  if (it == in.end()) return defaultValue;
  if (!it->is_boolean()) throw DriveError(Quoted(name) + " must be true or false");
  return it->get<bool>();
}

double Request::Number(std::string_view name, double min, double max) const {
  auto it = in.find(name);
  if (it == in.end()) throw DriveError("missing " + Quoted(name));
  // Checked as a double before any narrowing: 1e20 is refused, never wrapped into an int.
  const double v = it->is_number() ? it->get<double>() : NAN;
  // Both bounds are inclusive. A value that is not a number was turned into NAN above, so get is
  // not called on a string or an object, and it ends in the same message.
  if (!it->is_number() || !std::isfinite(v) || v < min || v > max)
    throw DriveError(std::string(name) + " must be within " + NumberText(min) + ".." + NumberText(max));
  return v;
}

// The default is returned as it is, without a range check; only a value the request gives is
// checked.
double Request::Number(std::string_view name, double min, double max, double defaultValue) const {
  return Has(name) ? Number(name, min, max) : defaultValue;
}

int Request::Int(std::string_view name, int min, int max, int defaultValue) const {
  if (!Has(name)) return defaultValue;
  const double v = Number(name, min, max);
  if (v != std::floor(v)) throw DriveError(std::string(name) + " must be a whole number");
  return static_cast<int>(v);
}

// --- the protocol ----------------------------------------------------------------------------

DriveProtocol::DriveProtocol(World& world) : world(world) {
  AddBuiltIns();
  // These come after the built-ins, so an ad command would replace a built-in of the same name.
  // The lambda copies the pointer, which stays valid because the names are string literals.
  for (const char* name : AdsDriveCommands::Names)
    Add(name, [name](Request& r) {
      if (auto answer = AdsDriveCommands::Handle(r.world, name, r.in)) r.out.update(*answer);
    });
}
DriveProtocol::~DriveProtocol() = default;

// A name that is already known gets the new handler in its old place, so names stay unique and
// Names keeps its order. Handle points into this list while a handler runs, so commands are to be
// added between lines, not from inside a handler.
void DriveProtocol::Add(std::string name, Handler handler) {
  for (auto& c : commands)
    if (c.name == name) {
      c.handler = std::move(handler);
      return;
    }
  commands.push_back({std::move(name), std::move(handler)});
}

std::vector<std::string> DriveProtocol::Names() const {
  std::vector<std::string> names;
  for (const auto& c : commands) names.push_back(c.name);
  return names;
}

// Prefers the event system the world already has, so the protocol presses through the same one as
// the game. Only when there is none does it make its own, and it registers that as the service so
// that later calls find it.
UiEventSystem& DriveProtocol::Ui() {
  if (auto* ui = world.GetService<UiEventSystem>()) return *ui;
  ownUi = std::make_shared<UiEventSystem>(world);
  world.SetService<UiEventSystem>(ownUi);
  return *ownUi;
}

std::string DriveProtocol::Dump(const json& value) {
  try {
    // An indent of -1 keeps the answer on one line, as a line protocol needs. The replace mode
    // swaps invalid UTF-8, say in an object's name, for a replacement character where the default
    // would throw.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
  } catch (...) {
    return R"({"ok":false,"error":"the answer could not be written"})";
  }
}

// Does not let a command's exception out: whatever a handler throws becomes an error answer.
// Fields already gathered in `out` are then dropped, but what the handler has done to the world
// stays done.
std::string DriveProtocol::Handle(const std::string& line) {
  json out = {{"ok", true}};
  try {
    const json in = ParseLine(line);
    // The order of the tests matters: looking up "cmd" on a const value is only valid once it is
    // known to be an object that contains it.
    if (!in.is_object() || !in.contains("cmd") || !in["cmd"].is_string()) return Dump(Fail("missing \"cmd\""));
    const std::string cmd = in["cmd"].get<std::string>();
    const Command* command = nullptr;
    for (const auto& c : commands)
      if (c.name == cmd) command = &c;
    if (!command) return Dump(Fail("unknown cmd " + Quoted(cmd)));
    Request request(in, world, out, *this);
    command->handler(request);
  } catch (const std::exception& e) {
    return Dump(Fail(e.what()));
  } catch (...) {
    return Dump(Fail("the command failed"));
  }
  return Dump(out);
}

void DriveProtocol::AddBuiltIns() {
  // Pointer state the event system keeps to itself: where each pointer was last put.
  auto pointerAt = std::make_shared<std::map<int, Vec2>>();

  // A position to aim at: the centre of "path" as laid out, or "x", "y" in window pixels.
  auto target = [this](Request& r) {
    UiEventSystem& ui = Ui();
    if (r.Has("path")) {
      SceneObject& o = r.Object();
      UiElement element;
      // An object can exist and still have no place in the layout; that is an error here, since
      // there is no point to aim at.
      if (!UiLayout::Find(o, ui.windowSize, element)) throw DriveError(Quoted(PathOf(o)) + " is not on screen");
      return element.WindowRect().Center();
    }
    // Without a "path" both coordinates are required, and a point outside the window is refused.
    return Vec2(static_cast<float>(r.Number("x", 0.0, ui.windowSize.x)),
                static_cast<float>(r.Number("y", 0.0, ui.windowSize.y)));
  };
  auto pointerId = [](Request& r) { return r.Int("pointer", -1, 9, UiEventSystem::kMouse); };
  // The handler a press at `p` reaches (what a player's finger would press).
  auto hitAt = [this](Vec2 p) { return PathOrNull(Ui().PressTargetAt(p)); };
  auto release = [this, pointerAt](int id, Vec2 p) {
    UiEventSystem& ui = Ui();
    UiPointerHandler* pressed = ui.PressedBy(id);
    // A click counts when the pointer is let go over the same handler it went down on; sliding off
    // first gives false. This is worked out before PointerUp, which ends the press.
    const bool clicked = pressed && ui.PressTargetAt(p) == pressed;
    ui.PointerUp(id, p);
    // Forgets the position, so the next press with this id does not start from an old one.
    pointerAt->erase(id);
    return clicked;
  };
  // Press, move by `by` over `seconds` of frames, let go.
  auto drag = [this, target, hitAt, release](Request& r, double defaultSeconds) {
    UiEventSystem& ui = Ui();
    const Vec2 from = target(r);
    auto by = r.in.find("by");
    if (by == r.in.end() || !by->is_array() || by->size() != 2 || !(*by)[0].is_number() || !(*by)[1].is_number())
      throw DriveError("by must be [dx, dy]");
    const double dx = (*by)[0].get<double>(), dy = (*by)[1].get<double>();
    // Compared as doubles before the narrowing to float below, and written so that a NaN would
    // fail too.
    if (!(std::abs(dx) <= 10000.0 && std::abs(dy) <= 10000.0)) throw DriveError("by must be within -10000..10000");
    const Vec2 delta(static_cast<float>(dx), static_cast<float>(dy));
    const double seconds = r.Number("seconds", 0.0, 10.0, defaultSeconds);
    // Aims at 60 steps a second with at least 2: the default drag of 0.3 s takes 18, the default
    // swipe of 0.12 s takes 7 (7.2 rounded). With 0 seconds there are 2 moves and dt is 0.
    const int steps = std::max(2, static_cast<int>(std::lround(seconds * 60.0)));
    const float dt = static_cast<float>(seconds / steps);
    // What lies under the start point is recorded before the press, because the frames that follow
    // may move or replace it. "hit" is the handler for a press, "drag" the one for a drag; they
    // can differ, as with a button inside a scrolling list.
    r.out["hit"] = hitAt(from);
    UiElement hit = ui.Raycast(from);
    r.out["drag"] = hit.object ? PathOrNull(HandlerAbove(*hit.object, true)) : json(nullptr);
    ui.PointerDown(UiEventSystem::kMouse, from);
    for (int i = 1; i <= steps; ++i) {
      // Each position is worked out from the start and not added up, so rounding does not build up
      // and the last step lands on from + delta.
      ui.PointerMove(UiEventSystem::kMouse, from + delta * (static_cast<float>(i) / steps));
      // A drag of 0 seconds moves the pointer without running any frame.
      if (dt > 0.0f) world.Frame(dt);
    }
    r.out["clicked"] = release(UiEventSystem::kMouse, from + delta);
  };

  // --- reading the world ---
  Add("roots", [](Request& r) {
    json names = json::array();
    for (auto& o : r.world.Roots()) names.push_back(o->name);
    r.out["roots"] = names;
  });
  Add("find", [](Request& r) {
    SceneObject& o = r.Object();
    r.out["active"] = o.ActiveInHierarchy();
    r.out["tag"] = o.tag;
    json children = json::array();
    for (auto& c : o.Children()) children.push_back(c->name);
    r.out["children"] = children;
    json components = json::array();
    // Components already marked destroyed may still be in the list, so they are left out of the
    // answer.
    for (auto& c : o.Components())
      if (!c->IsDestroyed()) components.push_back(ComponentName(*c));
    r.out["components"] = components;
  });
  Add("scene", [](Request& r) {
    r.out["scene"] = r.world.ActiveScene();
    const ZorSceneLoader* loader = ZorSceneLoader::Instance.Get();
    r.out["transition"] = loader && loader->IsLoading();
  });

  // --- pressing what a player presses ---
  Add("click", [](Request& r) {
    // Goes straight to the Button component, without a screen position or a pointer; "tap" is the
    // command that presses whatever is at a point.
    auto* b = r.Object().GetComponent<Button>();
    if (!b) throw DriveError("no button there");
    r.out["clicked"] = b->Click();
  });
  Add("tap", [this, target, hitAt](Request& r) {
    const Vec2 p = target(r);
    // Read before the tap, since the tap may open another screen and change what is there.
    r.out["hit"] = hitAt(p);
    r.out["clicked"] = Ui().Tap(p);
  });
  Add("press", [this, target, hitAt, pointerId, pointerAt](Request& r) {
    const Vec2 p = target(r);
    const int id = pointerId(r);
    r.out["hit"] = hitAt(p);
    // The position is kept after this, so that a later "release" without one knows where to let
    // go.
    Ui().PointerDown(id, p);
    (*pointerAt)[id] = p;
  });
  Add("move", [this, target, pointerId, pointerAt](Request& r) {
    const int id = pointerId(r);
    if (!Ui().IsPointerDown(id)) throw DriveError("pointer " + std::to_string(id) + " is not down");
    const Vec2 p = target(r);
    Ui().PointerMove(id, p);
    (*pointerAt)[id] = p;
  });
  Add("release", [this, target, pointerId, pointerAt, release](Request& r) {
    const int id = pointerId(r);
    if (!Ui().IsPointerDown(id)) throw DriveError("pointer " + std::to_string(id) + " is not down");
    // With neither "x" nor "path" the pointer is lifted where it was last put by "press" or
    // "move".
    const Vec2 p = r.Has("x") || r.Has("path") ? target(r) : (*pointerAt)[id];
    r.out["clicked"] = release(id, p);
  });
  Add("hold", [this, target, hitAt, release](Request& r) {
    const Vec2 p = target(r);
    const double seconds = r.Number("seconds", 0.0, 3600.0);
    UiEventSystem& ui = Ui();
    r.out["hit"] = hitAt(p);
    ui.PointerDown(UiEventSystem::kMouse, p);
    // Weakly: the time held may load another scene and take the handler with it.
    UiPointerHandler* pressedAtFirst = ui.PressedBy(UiEventSystem::kMouse);
    const std::weak_ptr<Component> pressed = pressedAtFirst ? pressedAtFirst->weak_from_this() : std::weak_ptr<Component>();
    // The game runs on with the pointer down, so controls that act while held get their frames
    // before the release below.
    world.AdvanceRealTime(seconds);
    const auto still = pressed.lock();
    // True only if the handler pressed at first still exists, is not marked destroyed and is still
    // the one this pointer holds.
    r.out["held"] = still && !still->IsDestroyed() && ui.PressedBy(UiEventSystem::kMouse) == still.get();
    r.out["clicked"] = release(UiEventSystem::kMouse, p);
  });
  Add("drag", [drag](Request& r) { drag(r, 0.3); });
  Add("swipe", [drag](Request& r) { drag(r, 0.12); });

  // --- reading what a tester checks on screen ---
  Add("text", [](Request& r) {
    auto* t = r.Object().GetComponent<Text>();
    if (!t) throw DriveError("no text there");
    r.out["text"] = t->text;
  });
  Add("image", [](Request& r) {
    SceneObject& o = r.Object();
    auto* img = o.GetComponent<Image>();
    if (!img) throw DriveError("no image there");
    r.out["active"] = o.ActiveInHierarchy();
    r.out["sprite"] = img->sprite;
    r.out["color"] = json::array({img->color.r, img->color.g, img->color.b, img->color.a});
    r.out["fill"] = FillName(img->fillMethod);
    r.out["fillAmount"] = img->fillAmount;
    r.out["raycastTarget"] = img->raycastTarget;
    // Reports on the nearest press handler at or above the image, so an icon inside a button tells
    // the button's state.
    r.out["interactable"] = Interactable(o);
  });
  Add("slider", [](Request& r) {
    SceneObject& o = r.Object();
    auto* s = o.GetComponent<Slider>();
    if (!s) throw DriveError("no slider there");
    // Set first and read back afterwards, so the answer shows the value the slider really holds.
    // The FLT_MAX bounds keep the cast to float finite.
    if (r.Has("value")) s->SetValue(static_cast<float>(r.Number("value", -FLT_MAX, FLT_MAX)));
    r.out["value"] = s->Value();
    r.out["min"] = s->minValue;
    r.out["max"] = s->maxValue;
    r.out["interactable"] = s->interactable;
  });
  Add("page", [](Request& r) {
    auto* view = r.Object().GetComponent<PagedScrollView>();
    if (!view) throw DriveError("no paged view there");
    // Pages count from 0, so a view with 3 pages takes 0 to 2. A view with none refuses every
    // number, as its range is 0..-1.
    if (r.Has("set")) view->GoToPage(r.Int("set", 0, view->PageCount() - 1, 0));
    r.out["page"] = view->CurrentPage();
    r.out["pages"] = view->PageCount();
    r.out["settled"] = view->IsSettled();
  });
  Add("toggle", [](Request& r) {
    SceneObject& o = r.Object();
    // The game's toggles are pairs of buttons, one shown at a time; the gear toggle also says its gear.
    json shown = json::array();
    bool any = false;
    for (auto& c : o.Children())
      if (c->GetComponent<Button>()) {
        // Counts hidden buttons as well, so a toggle whose buttons are all hidden answers with an
        // empty list and not with an error.
        any = true;
        if (c->ActiveInHierarchy()) shown.push_back(c->name);
      }
    auto* gear = o.GetComponent<GearToggle>();
    if (!any && !gear) throw DriveError("no toggle there");
    r.out["shown"] = shown;
    if (gear) r.out["gear"] = gear->Selected() == Gear::Reverse ? "reverse" : "forward";
  });
  Add("object", [](Request& r) {
    SceneObject& o = r.Object();
    r.out["active"] = o.ActiveInHierarchy();
    r.out["position"] = Vec(o.transform.Position());
    r.out["localPosition"] = Vec(o.transform.LocalPosition());
    r.out["rotation"] = Vec(o.transform.EulerAngles());
    r.out["scale"] = Vec(o.transform.LossyScale());
    // "speed" and "kmh" appear only when this very object has the component; its parents and
    // children are not searched.
    if (auto* body = o.GetComponent<RigidBody>()) r.out["speed"] = glm::length(body->Velocity());
    if (auto* car = o.GetComponent<CarController>()) r.out["kmh"] = car->ForwardSpeedKmh();
  });

  // --- driving and time ---
  Add("key", [](Request& r) {
    const std::string name = r.String("key");
    const bool down = r.Bool("down", true);
    for (auto& k : kKeys)
      if (name == k.name) {
        r.world.input.SetKey(k.key, down);
        return;
      }
    throw DriveError("unknown key " + Quoted(name));
  });
  Add("drive", [](Request& r) {
    VehicleInput input;
    // Each line states the whole input, and what it leaves out goes back to 0: after "steer" 0.5,
    // a line with only "throttle" straightens the wheels.
    input.throttle = static_cast<float>(r.Number("throttle", 0.0, 1.0, 0.0));
    input.brake = static_cast<float>(r.Number("brake", 0.0, 1.0, 0.0));
    input.steer = static_cast<float>(r.Number("steer", -1.0, 1.0, 0.0));
    input.handbrake = r.Bool("handbrake", false);
    // Presence is read apart from the value: leaving "reverse" out keeps the gear, while
    // "reverse": false shifts to forward.
    const bool shift = r.Has("reverse");
    const bool reverse = r.Bool("reverse", false);
    // All fields have been checked by now, so a bad request leaves the truck as it was.
    CarController* car = PlayerCar(r.world);
    if (!car) throw DriveError("no truck");
    // The protocol's input outranks the autopilot's and the player's until "release".
    if (r.Bool("release", false))
      car->Release(CarController::Driver::DriveProtocol);
    else
      car->Offer(CarController::Driver::DriveProtocol, input);
    if (shift) car->SetGear(reverse ? Gear::Reverse : Gear::Forward);
    r.out["kmh"] = car->ForwardSpeedKmh();
  });
  Add("autopilot", [](Request& r) {
    const bool on = r.Bool("on", true);
    World& world = r.world;
    if (on) {
      // Repeating "on" is harmless: an autopilot that already exists, from here or from the
      // command line, is kept and no second one is added.
      if (!world.FindComponent<Autopilot>(true)) {
        SceneObject& o = world.CreateObject("Autopilot");
        o.SurviveSceneLoads();
        o.AddComponent<Autopilot>();
      }
    } else {
      for (Autopilot* a : world.FindComponents<Autopilot>(true)) {
        // The autopilot made above is recognised by its own root object named "Autopilot"; one
        // found anywhere else is not this command's to remove.
        if (a->Object().Parent() || a->Object().name != "Autopilot")
          throw DriveError("this autopilot came with the command line");
        world.Destroy(a->Object());
      }
      // Completes the removal before the input is cleared, so the autopilot is gone when the
      // pedals go back to zero. Without the clearing, its last input would stay set on the truck.
      world.FlushDestroys();
      if (CarController* car = PlayerCar(world)) car->input = VehicleInput{};
    }
    r.out["on"] = on;
  });
  Add("advance", [](Request& r) {
    r.world.AdvanceRealTime(r.Number("seconds", 0.0, 3600.0), kFrame);
    r.out["time"] = r.world.time.realTime;
  });
  Add("frames", [](Request& r) {
    // Int would quietly take a missing count as its default of 0, so the field is asked for by
    // hand.
    if (!r.Has("count")) throw DriveError("missing \"count\"");
    r.world.AdvanceFrames(r.Int("count", 0, 1000000, 0), kFrame);
    r.out["frame"] = r.world.time.frameCount;
  });

  // --- the save ---
  Add("store", [](Request& r) {
    KeyValueStore& store = Store(r.world);
    const std::string key = r.String("key");
    const std::string type = r.Has("type") ? r.String("type") : "int";
    // Says whether the key is there whatever its type, so a key of another type can show "exists":
    // true next to the default value.
    r.out["exists"] = store.HasKey(key);
    // "default" is what an absent key (or one of another type) reads as, as the game would read it.
    if (type == "int")
      r.out["value"] = store.GetInt(key, r.Int("default", INT_MIN, INT_MAX, 0));
    else if (type == "float")
      r.out["value"] = store.GetFloat(key, static_cast<float>(r.Number("default", -FLT_MAX, FLT_MAX, 0.0)));
    else if (type == "string")
      r.out["value"] = store.GetString(key, r.Has("default") ? r.String("default") : std::string());
    else
      throw DriveError("type is int, float or string");
  });
  Add("store-set", [](Request& r) {
    KeyValueStore& store = Store(r.world);
    const std::string key = r.String("key");
    auto value = r.in.find("value");
    if (value == r.in.end()) throw DriveError("missing \"value\"");
    // Without a "type" the JSON value decides: 3 is an int, 3.0 a float and "3" a string. Other
    // kinds, such as true, fall to float and are refused there as not a number.
    const std::string type = r.Has("type")          ? r.String("type")
                             : value->is_string()   ? "string"
                             : value->is_number_integer() ? "int"
                                                          : "float";
    if (type == "int")
      store.SetInt(key, r.Int("value", INT_MIN, INT_MAX, 0));
    else if (type == "float")
      store.SetFloat(key, static_cast<float>(r.Number("value", -FLT_MAX, FLT_MAX)));
    else if (type == "string")
      store.SetString(key, r.String("value"));
    else
      throw DriveError("type is int, float or string");
  });
  Add("store-delete", [](Request& r) {
    KeyValueStore& store = Store(r.world);
    const std::string key = r.String("key");
    // Has to be asked before the deletion; a key that was not there gives false.
    r.out["existed"] = store.HasKey(key);
    store.DeleteKey(key);
  });
  Add("store-keys", [](Request& r) { r.out["keys"] = Store(r.world).Keys(); });

  // --- records of the run ---
  Add("screens", [](Request& r) {
    json stack = json::array();
    if (auto* gui = GUIManager::Instance.Get())
      for (auto& p : gui->NavPanel())
        if (auto* o = p.Get()) stack.push_back(o->name);
    r.out["stack"] = stack;
  });
  Add("events", [](Request& r) {
    auto* reporter = r.world.FindComponent<RunReporter>(true);
    if (!reporter) throw DriveError("no run reporter");
    const auto& lines = reporter->Lines();
    // The number of lines already seen: passing back the last "next" gives only the new ones. With
    // 5 lines, since 3 gives the last two and next 5. Values up to 1e15 are exact in a double and
    // fit size_t.
    const auto since = static_cast<size_t>(r.Number("since", 0.0, 1e15, 0.0));
    // The test comes first because begin() + since must not go past the end; when there is nothing
    // new, the answer is an empty array.
    r.out["lines"] = since < lines.size() ? json(std::vector<std::string>(lines.begin() + since, lines.end())) : json::array();
    r.out["next"] = lines.size();
    r.out["finished"] = reporter->Finished();
    r.out["won"] = reporter->Won();
  });
  Add("log", [](Request& r) {
    const auto& lines = r.world.log.Lines();
    const auto since = static_cast<size_t>(r.Number("since", 0.0, 1e15, 0.0));
    json text = json::array();
    // Here the loop condition alone covers a "since" beyond the end: nothing is added and "next"
    // gives the real count.
    for (size_t i = since; i < lines.size(); ++i) text.push_back(lines[i].text);
    r.out["lines"] = text;
    r.out["next"] = lines.size();
  });
  Add("sounds", [](Request& r) {
    // The cast gives null both when there is no audio device and when it is of another kind, so
    // one test covers the two.
    auto* device = dynamic_cast<NullAudioDevice*>(r.world.GetService<AudioDevice>());
    if (!device) throw DriveError("sounds are recorded by the headless audio device only");
    const auto& history = device->History();
    const auto since = static_cast<size_t>(r.Number("since", 0.0, 1e15, 0.0));
    json sounds = json::array();
    for (size_t i = since; i < history.size(); ++i)
      sounds.push_back({{"clip", history[i].clip},
                        {"volume", history[i].settings.volume},
                        {"pitch", history[i].settings.pitch},
                        {"loop", history[i].settings.loop}});
    r.out["sounds"] = sounds;
    r.out["next"] = history.size();
  });
  Add("app", [](Request& r) {
    auto* app = r.world.GetService<Application>();
    r.out["urls"] = app ? app->OpenedUrls() : std::vector<std::string>{};
    // A quit can be asked of the world or of the application, so either one counts; without an
    // application only the world is asked.
    r.out["quit"] = r.world.QuitRequested() || (app && app->QuitWasRequested());
  });

  // --- the ad SDK's commands (ads, ad-skip, ad-close) go here ---

  // --- the session ---
  Add("commands", [](Request& r) { r.out["commands"] = r.protocol.Names(); });
  // Only sets a flag, so this line still gets its normal answer and stopping is left to the owner
  // of the protocol.
  Add("quit", [this](Request&) { quit = true; });
}

}  // namespace rr
