// Drives a headless game line by line: one JSON object in, one JSON object out. For tests and
// anyone doing QA on the game.
//
//   {"cmd":"find","path":"Canvas/HUD/Pause"}        -> {"ok":true,"active":true,"tag":"Untagged"}
//   {"cmd":"click","path":"…"}                      -> {"ok":true}   (a Button on that object)
//   {"cmd":"text","path":"…"}                       -> {"ok":true,"text":"00:01:15"}
//   {"cmd":"key","key":"W","down":true}             -> {"ok":true}
//   {"cmd":"drive","throttle":1,"brake":0,"steer":-0.5,"handbrake":false}  (outranks autopilot and player)
//   {"cmd":"drive","release":true}                  -> the autopilot or the player drives again
//   {"cmd":"advance","seconds":1.5} / {"cmd":"frames","count":10}
//   {"cmd":"store","key":"COINS","type":"int","default":500} -> {"ok":true,"exists":false,"value":500}
//   {"cmd":"screens"}                               -> {"ok":true,"stack":["Start HUD", …]}
//   {"cmd":"log","since":0}                         -> {"ok":true,"lines":[…],"next":12}
//   {"cmd":"quit"}
// A bad line answers {"ok":false,"error":"…"} and changes nothing.
#pragma once

#include <string>

namespace rr {

class World;

class DriveProtocol {
 public:
  explicit DriveProtocol(World& world) : world(world) {}
  std::string Handle(const std::string& line);
  bool QuitAsked() const { return quit; }

 private:
  World& world;
  bool quit = false;
};

}  // namespace rr
