/*
 * Registers handlers that set keys, steer the player's truck, switch the autopilot and step the
 * world. Only "advance" and "frames" ask the world for frames; the others change state that later
 * frames work with, so a script alternates between the two kinds. Arguments are checked by the
 * Request readers, whose errors end the handler.
 */
#include "app/DrivingDriveCommands.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/DriveProtocol.h"
#include "platform/core/World.h"
#include "platform/vehicle/CarController.h"
#include "run/Autopilot.h"
#include "run/GameTags.h"

namespace rr {

namespace {

using Request = DriveProtocol::Request;
using DriveError = DriveProtocol::DriveError;

// "advance" and "frames" share this step, so 60 frames make one second.
constexpr float kFrame = 1.0f / 60.0f;

struct KeyName {
  const char* name;
  Key key;
};
// Matched exactly, case included: "W" is known, "w" is an error.
constexpr KeyName kKeys[] = {
    {"W", Key::W},         {"A", Key::A},         {"S", Key::S},         {"D", Key::D},
    {"Up", Key::Up},       {"Down", Key::Down},   {"Left", Key::Left},   {"Right", Key::Right},
    {"Space", Key::Space}, {"R", Key::R},         {"H", Key::H},         {"P", Key::P},
    {"Escape", Key::Escape}, {"Enter", Key::Enter}, {"Backspace", Key::Backspace},
};

// Takes the first player-tagged object with a CarController on it or below it. Null when there is
// none: "drive" reports that as an error, "autopilot" just skips its reset.
CarController* PlayerCar(World& world) {
  for (SceneObject* o : world.FindObjectsWithTag(GameTags::Player))
    if (auto* car = o->GetComponentInChildren<CarController>()) return car;
  return nullptr;
}

}  // namespace

void DrivingDriveCommands::AddTo(DriveProtocol& protocol) {
  protocol.Add("key", [](Request& r) {
    const std::string name = r.String("key");
    const bool down = r.Bool("down", true);
    for (auto& k : kKeys)
      if (name == k.name) {
        r.world.input.SetKey(k.key, down);
        return;
      }
    throw DriveError("unknown key " + DriveProtocol::Quoted(name));
  });
  protocol.Add("drive", [](Request& r) {
    // Built afresh for each line, so an argument left out is 0, not its previous value:
    // {"throttle":1} followed by {"steer":0.5} offers no throttle.
    VehicleInput input;
    input.throttle = static_cast<float>(r.Number("throttle", 0.0, 1.0, 0.0));
    input.brake = static_cast<float>(r.Number("brake", 0.0, 1.0, 0.0));
    input.steer = static_cast<float>(r.Number("steer", -1.0, 1.0, 0.0));
    input.handbrake = r.Bool("handbrake", false);
    // Presence counts apart from the value: without "reverse" the gear is left alone, while false
    // shifts to forward. This applies on a "release" line too.
    const bool shift = r.Has("reverse");
    const bool reverse = r.Bool("reverse", false);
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
  protocol.Add("autopilot", [](Request& r) {
    const bool on = r.Bool("on", true);
    World& world = r.world;
    if (on) {
      // Turning it on twice adds no second autopilot, and one from the command line counts as
      // well.
      if (!world.FindComponent<Autopilot>(true)) {
        SceneObject& o = world.CreateObject("Autopilot");
        o.SurviveSceneLoads();
        o.AddComponent<Autopilot>();
      }
    } else {
      for (Autopilot* a : world.FindComponents<Autopilot>(true)) {
        // Only a root object named "Autopilot" is one made above. The command line's sits on
        // "RunTools" together with the RunReporter, which destroying the object would take away
        // too.
        if (a->Object().Parent() || a->Object().name != "Autopilot")
          throw DriveError("this autopilot came with the command line");
        world.Destroy(a->Object());
      }
      world.FlushDestroys();
      // Clears the input last left in the truck, so it does not keep those pedals with no
      // autopilot to change them.
      if (CarController* car = PlayerCar(world)) car->input = VehicleInput{};
    }
    r.out["on"] = on;
  });
  protocol.Add("advance", [](Request& r) {
    r.world.AdvanceRealTime(r.Number("seconds", 0.0, 3600.0), kFrame);
    // The world's running total, not the seconds just advanced.
    r.out["time"] = r.world.time.realTime;
  });
  protocol.Add("frames", [](Request& r) {
    // Int would quietly take its default of 0, so a missing count is refused here.
    if (!r.Has("count")) throw DriveError("missing \"count\"");
    r.world.AdvanceFrames(r.Int("count", 0, 1000000, 0), kFrame);
    r.out["frame"] = r.world.time.frameCount;
  });
}

}  // namespace rr
