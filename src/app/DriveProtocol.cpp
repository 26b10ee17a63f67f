#include "app/DriveProtocol.h"

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/ZorScreenName.h"

namespace rr {

namespace {

using json = nlohmann::json;

struct KeyName {
  const char* name;
  Key key;
};
constexpr KeyName kKeys[] = {
    {"W", Key::W},         {"A", Key::A},         {"S", Key::S},         {"D", Key::D},
    {"Up", Key::Up},       {"Down", Key::Down},   {"Left", Key::Left},   {"Right", Key::Right},
    {"Space", Key::Space}, {"R", Key::R},         {"H", Key::H},         {"P", Key::P},
    {"Escape", Key::Escape}, {"Enter", Key::Enter},
};

json Fail(const std::string& why) { return {{"ok", false}, {"error", why}}; }

}  // namespace

std::string DriveProtocol::Handle(const std::string& line) {
  json in;
  try {
    in = json::parse(line);
  } catch (const json::exception&) {
    return Fail("not a JSON object").dump();
  }
  if (!in.is_object() || !in.contains("cmd") || !in["cmd"].is_string()) return Fail("missing \"cmd\"").dump();
  const std::string cmd = in["cmd"];
  json out = {{"ok", true}};
  try {
    auto object = [&]() -> SceneObject& {
      const std::string path = in.at("path").get<std::string>();
      SceneObject* o = world.Find(path);
      if (!o) throw std::runtime_error("no object at \"" + path + "\"");
      return *o;
    };
    if (cmd == "find") {
      SceneObject& o = object();
      out["active"] = o.ActiveInHierarchy();
      out["tag"] = o.tag;
      json children = json::array();
      for (auto& c : o.Children()) children.push_back(c->name);
      out["children"] = children;
    } else if (cmd == "roots") {
      json names = json::array();
      for (auto& r : world.Roots()) names.push_back(r->name);
      out["roots"] = names;
    } else if (cmd == "click") {
      auto* b = object().GetComponent<Button>();
      if (!b) return Fail("no button there").dump();
      out["clicked"] = b->Click();
    } else if (cmd == "text") {
      auto* t = object().GetComponent<Text>();
      if (!t) return Fail("no text there").dump();
      out["text"] = t->text;
    } else if (cmd == "key") {
      const std::string name = in.at("key").get<std::string>();
      const bool down = in.value("down", true);
      const KeyName* k = nullptr;
      for (auto& kn : kKeys)
        if (name == kn.name) k = &kn;
      if (!k) return Fail("unknown key \"" + name + "\"").dump();
      world.input.SetKey(k->key, down);
    } else if (cmd == "drive") {
      CarController* car = nullptr;
      for (SceneObject* o : world.FindObjectsWithTag("Player"))
        if ((car = o->GetComponentInChildren<CarController>())) break;
      if (!car) return Fail("no truck").dump();
      // The protocol's input outranks the autopilot's and the player's until "release".
      if (in.value("release", false)) {
        car->Release(CarController::Driver::DriveProtocol);
      } else {
        car->Offer(CarController::Driver::DriveProtocol,
                   {.throttle = in.value("throttle", 0.0f), .brake = in.value("brake", 0.0f),
                    .steer = in.value("steer", 0.0f), .handbrake = in.value("handbrake", false)});
      }
      if (in.contains("reverse")) car->SetGear(in["reverse"].get<bool>() ? Gear::Reverse : Gear::Forward);
      out["kmh"] = car->ForwardSpeedKmh();
    } else if (cmd == "advance") {
      const double s = in.at("seconds").get<double>();
      if (!(s >= 0.0 && s <= 3600.0)) return Fail("seconds must be within 0..3600").dump();
      world.AdvanceRealTime(s);
      out["time"] = world.time.realTime;
    } else if (cmd == "frames") {
      const int n = in.at("count").get<int>();
      if (n < 0 || n > 1000000) return Fail("count must be within 0..1000000").dump();
      world.AdvanceFrames(n);
      out["frame"] = world.time.frameCount;
    } else if (cmd == "store") {
      auto* store = world.GetService<KeyValueStore>();
      if (!store) return Fail("no store").dump();
      const std::string key = in.at("key").get<std::string>();
      const std::string type = in.value("type", "int");
      out["exists"] = store->HasKey(key);
      // "default" is what an absent key (or one of another type) reads as, as the game would read it.
      if (type == "int")
        out["value"] = store->GetInt(key, in.value("default", 0));
      else if (type == "float")
        out["value"] = store->GetFloat(key, in.value("default", 0.0f));
      else if (type == "string")
        out["value"] = store->GetString(key, in.value("default", std::string()));
      else
        return Fail("type is int, float or string").dump();
    } else if (cmd == "screens") {
      json stack = json::array();
      if (auto* gui = GUIManager::Instance.Get())
        for (auto& p : gui->NavPanel())
          if (auto* o = p.Get()) stack.push_back(o->name);
      out["stack"] = stack;
    } else if (cmd == "log") {
      const size_t since = in.value("since", size_t{0});
      const auto& lines = world.log.Lines();
      json text = json::array();
      for (size_t i = since; i < lines.size(); ++i) text.push_back(lines[i].text);
      out["lines"] = text;
      out["next"] = lines.size();
    } else if (cmd == "quit") {
      quit = true;
    } else {
      return Fail("unknown cmd \"" + cmd + "\"").dump();
    }
  } catch (const std::exception& e) {
    return Fail(e.what()).dump();
  }
  return out.dump();
}

}  // namespace rr
