// Turns SDL events into the game's input: keys, mouse, touches and gamepads into rr::Input, and
// mouse and touch into the UiEventSystem (so a press on a button is a click and does not also
// steer). Also watches window focus and the fullscreen key.
#pragma once

#include <functional>
#include <map>

#include "platform/core/Input.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace rr {

class UiEventSystem;

class SdlInput {
 public:
  SdlInput(Input& input, UiEventSystem& ui) : input(input), ui(ui) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Opens the game controllers already plugged in (more are picked up as they arrive).
  void Init();
  // Handles one event; false when it asks the game to quit (window closed).
  bool Handle(const SDL_Event& e);
  // Window size in event units, for touch positions (SDL gives touches as 0..1).
  void SetWindowSize(Vec2 size) { windowSize = size; }

  // Called when the window loses focus or the app goes to the background (the game pauses).
  std::function<void()> onFocusLost;
  std::function<void()> onToggleFullscreen;

  // The controller that rumbles for haptics (the last one used), or nullptr.
  SDL_GameController* ActiveController() const { return active; }
  // SDL key code to the game's key; Key::None for keys the game does not use.
  static Key MapKey(int sdlKeycode);

 private:
  void OpenController(int deviceIndex);
  void SetControllerKey(int button, bool down);

  Input& input;
  UiEventSystem& ui;
  Vec2 windowSize{1280.0f, 720.0f};
  std::map<int, SDL_GameController*> controllers;  // by instance id
  SDL_GameController* active = nullptr;
};

}  // namespace rr
