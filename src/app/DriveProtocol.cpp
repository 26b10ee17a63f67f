/*
 * Turns one line of JSON into a call of a named handler and what the handler fills in into one
 * line of JSON. Handle parses the line, looks the command up in the list that Add builds, and runs
 * it with a Request over the parsed line, the world and the answer. The Request readers check
 * arguments and throw DriveError on a bad one, and Handle turns that into the error answer.
 * Nothing undoes what a handler has already done to the world, so a handler should read its
 * arguments before it acts.
 */
#include "app/DriveProtocol.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "app/AdsDriveCommands.h"
#include "app/DrivingDriveCommands.h"
#include "app/PointerDriveCommands.h"
#include "app/RunDriveCommands.h"
#include "app/StoreDriveCommands.h"
#include "app/WidgetDriveCommands.h"
#include "app/WorldDriveCommands.h"
#include "platform/core/World.h"
#include "platform/ui/UiEventSystem.h"

namespace rr {

namespace {

using json = nlohmann::json;
using Request = DriveProtocol::Request;
using DriveError = DriveProtocol::DriveError;

// The parser counts the outermost value as depth 0, so 32 nested levels pass and the 33rd is
// refused.
constexpr int kMaxDepth = 32;
constexpr size_t kMaxLine = 1 << 20;

json Fail(const std::string& why) { return {{"ok", false}, {"error", why}}; }

std::string NumberText(double v) {
  char buffer[40];
  // Whole numbers print without a fraction or exponent: 3600.0 gives "3600", 0.5 gives "0.5". The
  // 1e18 bound keeps the cast within long long's range.
  if (v == std::floor(v) && std::abs(v) < 1e18)
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v));
  else
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
  return buffer;
}

// Parses one line; a key given twice in one object and absurd nesting are errors, not last-wins.
json ParseLine(const std::string& line) {
  if (line.size() > kMaxLine) throw DriveError("line longer than " + std::to_string(kMaxLine) + " bytes");
  // One set per object still open, the innermost last. Arrays add none, so {"a":{"a":1}} passes
  // while {"a":1,"a":2} is refused.
  std::vector<std::set<std::string>> keys;
  const json::parser_callback_t check = [&](int depth, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        if (depth >= kMaxDepth) throw DriveError("nested deeper than " + std::to_string(kMaxDepth));
        if (event == json::parse_event_t::object_start) keys.emplace_back();
        break;
      case json::parse_event_t::object_end:
        if (!keys.empty()) keys.pop_back();
        break;
      case json::parse_event_t::key:
        if (!keys.empty() && !keys.back().insert(parsed.get<std::string>()).second)
          throw DriveError("duplicate key " + DriveProtocol::Quoted(parsed.get<std::string>()));
        break;
      default:
        break;
    }
    return true;
  };
  // DriveError is not a json::exception, so the callback's own messages pass this catch unchanged.
  // Valid JSON that is no object, such as [1], also gets through and is refused in Handle.
  try {
    return json::parse(line, check);
  } catch (const json::exception&) {
    throw DriveError("not a JSON object");
  }
}

}  // namespace

std::string DriveProtocol::Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// --- Request ---------------------------------------------------------------------------------

bool Request::Has(std::string_view name) const { return in.contains(name); }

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
  // A value of the wrong type gets the same range message as one outside the range.
  if (!it->is_number() || !std::isfinite(v) || v < min || v > max)
    throw DriveError(std::string(name) + " must be within " + NumberText(min) + ".." + NumberText(max));
  return v;
}

double Request::Number(std::string_view name, double min, double max, double defaultValue) const {
  // Only an absent key gives the default, which is not checked against the range; a null counts as
  // present and is refused.
  return Has(name) ? Number(name, min, max) : defaultValue;
}

// 2.0 is accepted and 2.5 refused. The cast cannot overflow, since Number has already held the
// value between two ints.
int Request::Int(std::string_view name, int min, int max, int defaultValue) const {
  if (!Has(name)) return defaultValue;
  const double v = Number(name, min, max);
  if (v != std::floor(v)) throw DriveError(std::string(name) + " must be a whole number");
  return static_cast<int>(v);
}

// --- the protocol ----------------------------------------------------------------------------

DriveProtocol::DriveProtocol(World& world) : world(world) {
  AddBuiltIns();
  for (const char* name : AdsDriveCommands::Names)
    Add(name, [name](Request& r) {
      // The answer's keys are merged over the {"ok":true} that Handle starts with, replacing any
      // of the same name; without an answer that object goes out as it is.
      if (auto answer = AdsDriveCommands::Handle(r.world, name, r.in)) r.out.update(*answer);
    });
}
DriveProtocol::~DriveProtocol() = default;

// Replacing keeps the command's place in Names, and names stay unique, so the lookup in Handle has
// at most one match.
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

// Once made, the event system is found as the world's service on later calls; ownUi also keeps it
// alive as long as the protocol.
UiEventSystem& DriveProtocol::Ui() {
  if (auto* ui = world.GetService<UiEventSystem>()) return *ui;
  ownUi = std::make_shared<UiEventSystem>(world);
  world.SetService<UiEventSystem>(ownUi);
  return *ownUi;
}

std::string DriveProtocol::Dump(const json& value) {
  try {
    // Indent -1 puts everything on one line, and line breaks inside strings are escaped, so an
    // answer never spans two lines. The default error handler would throw on invalid UTF-8.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
  } catch (...) {
    return R"({"ok":false,"error":"the answer could not be written"})";
  }
}

std::string DriveProtocol::Handle(const std::string& line) {
  json out = {{"ok", true}};
  try {
    const json in = ParseLine(line);
    // The order matters: a const json may be indexed only with a key it has, so contains comes
    // first.
    if (!in.is_object() || !in.contains("cmd") || !in["cmd"].is_string()) return Dump(Fail("missing \"cmd\""));
    const std::string cmd = in["cmd"].get<std::string>();
    // Points into `commands`, so no handler may call Add while it runs: a growing vector would
    // move the handler being executed.
    const Command* command = nullptr;
    for (const auto& c : commands)
      if (c.name == cmd) command = &c;
    if (!command) return Dump(Fail("unknown cmd " + Quoted(cmd)));
    Request request(in, world, out, *this);
    command->handler(request);
  } catch (const std::exception& e) {
    // Fail builds a new object, so whatever the handler had put into `out` is dropped.
    return Dump(Fail(e.what()));
  } catch (...) {
    return Dump(Fail("the command failed"));
  }
  return Dump(out);
}

void DriveProtocol::AddBuiltIns() {
  // In the table's order, each kind from its own file.
  WorldDriveCommands::AddTo(*this);
  PointerDriveCommands::AddTo(*this);
  WidgetDriveCommands::AddTo(*this);
  DrivingDriveCommands::AddTo(*this);
  StoreDriveCommands::AddTo(*this);
  RunDriveCommands::AddTo(*this);

  // The session.
  Add("commands", [](Request& r) { r.out["commands"] = r.protocol.Names(); });
  // Only sets the flag; this line is still answered, and the loop that reads lines stops when it
  // next checks QuitAsked.
  Add("quit", [this](Request&) { quit = true; });
}

}  // namespace rr
