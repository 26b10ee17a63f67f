// Drives a headless game line by line: one JSON object in, one JSON object out. For tests and
// anyone doing QA on the game (`rigrun --drive`). Every answer has "ok"; a refused line answers
// {"ok":false,"error":"…"} and changes nothing. No line, however malformed, ends the game: bad
// JSON, a duplicate key, a number out of range or an exception inside a command is an error
// answer, and every text in an answer is valid UTF-8 (bytes that are not become U+FFFD).
//
// Paths name objects from the world's roots: "Canvas/GameplayHUD/Pause". Pointer positions are
// window pixels of the headless 1920 x 1080 window (x right, y down); a pointer command aimed at
// a path presses the centre of that object as laid out, through the same UI event path a mouse or
// a touch takes, so whatever lies on top of it there gets the press; the same press, move and
// release reach the raw input the game reads (pointer -1 the mouse, 0..9 fingers), as a real
// pointer's do, so what turns a view by dragging turns under a `drag` too.
//
// The commands (this table is the protocol's list; a test holds it to the code and the README):
//
// | cmd          | arguments                                  | answer                                        |
// |--------------|--------------------------------------------|-----------------------------------------------|
// | roots        |                                            | roots: names of the world's root objects      |
// | find         | path                                       | active, tag, children, components             |
// | scene        |                                            | scene: the active scene's name; transition:   |
// |              |                                            | a scene change is under way                   |
// | click        | path                                       | clicked: the Button ran its callbacks         |
// | tap          | path, or x, y                              | hit: object pressed, clicked                  |
// | where        | path, or x, y                              | x, y (window units); hit: what a press hits   |
// | press        | path, or x, y; pointer (default -1)        | hit: object pressed                           |
// | move         | path, or x, y; pointer                     |                                               |
// | release      | pointer; x, y (default: where it is)       | clicked                                       |
// | hold         | path, or x, y; seconds                     | hit, held (pressed throughout), clicked       |
// | drag         | path, or x, y; by [dx, dy]; seconds (0.3)  | hit, drag: the object taking the drag, clicked|
// | swipe        | as drag, seconds (0.12)                    | as drag                                       |
// | text         | path                                       | text, color [r, g, b, a]                      |
// | image        | path                                       | sprite, color, fill, fillAmount, interactable |
// | slider       | path; value (optional: sets it)            | value, min, max, interactable                 |
// | page         | path; set (optional: goes to that page)    | page, pages, settled (a paged view)           |
// | toggle       | path                                       | shown: the child buttons shown; gear          |
// | object       | path                                       | position, localPosition, rotation, scale,     |
// |              |                                            | speed (m/s), kmh (a truck)                    |
// | key          | key; down (default true)                   |                                               |
// | drive        | throttle, brake, steer, handbrake, reverse | kmh; outranks the autopilot and the player    |
// |              | or release: true (they drive again)        |                                               |
// | autopilot    | on                                         | on                                            |
// | advance      | seconds (0..3600)                          | time: real seconds since start                |
// | frames       | count (0..1000000)                         | frame                                         |
// | store        | key; type (int, float or string); default  | exists, value                                 |
// | store-set    | key; value; type (default: the value's)    |                                               |
// | store-delete | key                                        | existed                                       |
// | store-keys   |                                            | keys                                          |
// | screens      |                                            | stack: the screen manager's panels            |
// | events       | since (default 0)                          | lines, next, finished, won                    |
// | log          | since (default 0)                          | lines, next                                   |
// | sounds       | since (default 0)                          | sounds: [{clip, volume, pitch, loop}], next   |
// | app          |                                            | urls: addresses opened, quit: quit asked      |
// | date         | set "YYYY-MM-DD", or days (±); both optional | today, claimable (the daily-reward day)     |
// | commands     |                                            | commands: every cmd of this table             |
// | ads          |                                            | the ads manager's, adapter's, player's and    |
// |              |                                            | SDK's state                                   |
// | ad-show      |                                            | a watch button's press: ShowVideoAd           |
// | ad-skip      |                                            | the ad player's skip control (no reward)      |
// | ad-close     |                                            | the ad player's close control, once run out   |
// | ad-wait      | until (available or ended); seconds (30)   | frames run until then or the time is up       |
// | quit         |                                            |                                               |
//
// "events" are the run reporter's lines (route points, coupling, fuel, coins, the result) across
// Restart and Next; "log" is the engine log; "sounds" every clip started on the audio device.
// The commands live in files by kind, each adding its own with Add: WorldDriveCommands (roots,
// find, scene), PointerDriveCommands (click to swipe), WidgetDriveCommands (text to object),
// DrivingDriveCommands (key to frames), StoreDriveCommands (store to store-keys), RunDriveCommands
// (screens to app), AdsDriveCommands (the ad SDK's) and CalendarDriveCommand (date, added by the
// game); "commands" and "quit" are the protocol's own. A new command belongs in this table too.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

class SceneObject;
class UiEventSystem;
class World;

class DriveProtocol {
 public:
  // What a command sees: its line, the world, and the answer it fills in. The readers throw
  // DriveError, which becomes the error answer.
  class Request {
   public:
    Request(const nlohmann::json& in, World& world, nlohmann::json& out, DriveProtocol& protocol)
        : in(in), world(world), out(out), protocol(protocol) {}
    const nlohmann::json& in;
    World& world;
    nlohmann::json& out;
    DriveProtocol& protocol;

    bool Has(std::string_view name) const;
    // The object at "path"; an error when there is none.
    SceneObject& Object() const;
    std::string String(std::string_view name) const;
    bool Bool(std::string_view name, bool defaultValue) const;
    // A finite number within [min, max]; the default when absent.
    double Number(std::string_view name, double min, double max) const;
    double Number(std::string_view name, double min, double max, double defaultValue) const;
    int Int(std::string_view name, int min, int max, int defaultValue) const;
  };
  struct DriveError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  using Handler = std::function<void(Request&)>;

  explicit DriveProtocol(World& world);
  ~DriveProtocol();

  // One line in, one line out (no newline).
  std::string Handle(const std::string& line);
  bool QuitAsked() const { return quit; }

  // Adds a command (or replaces one of that name).
  void Add(std::string name, Handler handler);
  // Every command, in table order.
  std::vector<std::string> Names() const;

  // The event system the pointer commands go through: the world's, or one made for the headless
  // window and installed in the world.
  UiEventSystem& Ui();

  // JSON text of `value`, with any invalid UTF-8 replaced: never throws on text.
  static std::string Dump(const nlohmann::json& value);
  // `name` in double quotes, as the error answers name keys, objects and commands.
  static std::string Quoted(std::string_view name);

 private:
  struct Command {
    std::string name;
    Handler handler;
  };
  void AddBuiltIns();

  World& world;
  std::vector<Command> commands;
  std::shared_ptr<UiEventSystem> ownUi;
  bool quit = false;
};

}  // namespace rr
