// SDL event mapping.
#include "desktop/system/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/InputBindings.h"
#include "platform/ui/UiEventSystem.h"

namespace rr {

// `controllers` owns the open handles; `active` only points at one of them and is not closed
// separately.
SdlInput::~SdlInput() {
  for (auto& [id, c] : controllers) SDL_GameControllerClose(c);
}

void SdlInput::Init() {
  // On failure no controller is opened here; keys, mouse and touches do not depend on these
  // subsystems.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) return;
  // SDL also sends an added event for controllers present at the start, so the same one can reach
  // OpenController twice.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) OpenController(i);
}

void SdlInput::OpenController(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  // The device index is only a place in SDL's current list and shifts as devices come and go. The
  // instance id stays the same while the controller is connected, and later events carry it, so it
  // is the map's key.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // SDL counts how often a controller is opened. Closing the duplicate takes back that extra count
  // and leaves the stored handle valid, so one close on removal is enough.
  if (controllers.count(id)) {
    SDL_GameControllerClose(c);
    return;
  }
  controllers[id] = c;
  // The newest controller becomes the active one, until another sends a button or stick event.
  active = c;
  input.gamepadConnected = true;
}

// Takes key codes, which follow the keyboard layout, not physical positions: W is the key that
// types w, wherever it sits. Right shift has no case and gives Key::None.
Key SdlInput::MapKey(int k) {
  switch (k) {
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_r: return Key::R;
    case SDLK_h: return Key::H;
    case SDLK_p: return Key::P;
    case SDLK_q: return Key::Q;
    case SDLK_e: return Key::E;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_F11: return Key::F11;
    case SDLK_TAB: return Key::Tab;
    default: return Key::None;
  }
}

// SDL's controller buttons to the game's; what each does is the bindings table's business.
void SdlInput::SetControllerKey(int button, bool down) {
  GamepadButton b = GamepadButton::None;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: b = GamepadButton::A; break;
    case SDL_CONTROLLER_BUTTON_B: b = GamepadButton::B; break;
    case SDL_CONTROLLER_BUTTON_X: b = GamepadButton::X; break;
    case SDL_CONTROLLER_BUTTON_Y: b = GamepadButton::Y; break;
    case SDL_CONTROLLER_BUTTON_START: b = GamepadButton::Start; break;
    case SDL_CONTROLLER_BUTTON_BACK: b = GamepadButton::Back; break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: b = GamepadButton::DpadUp; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: b = GamepadButton::DpadDown; break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: b = GamepadButton::DpadLeft; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: b = GamepadButton::DpadRight; break;
    default: break;
  }
  // Buttons without a case above, such as the shoulders, arrive here as GamepadButton::None.
  input.SetButton(b, down);
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_APP_WILLENTERBACKGROUND:
      if (onFocusLost) onFocusLost();
      break;
    case SDL_WINDOWEVENT:
      // A hidden window (a minimised one, a browser tab in the background) pauses as well.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
        // Let go of everything held: the key-up events will not come to us.
        for (int k = 1; k < static_cast<int>(Key::Count); ++k) input.SetKey(static_cast<Key>(k), false);
        for (int b = 1; b < static_cast<int>(GamepadButton::Count); ++b) input.SetButton(static_cast<GamepadButton>(b), false);
        ui.CancelAll();
        if (onFocusLost) onFocusLost();
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends repeated key-downs. Dropping them keeps a held fullscreen key from
      // switching back and forth.
      if (e.key.repeat) break;
      const Key k = MapKey(e.key.keysym.sym);
      const bool down = e.type == SDL_KEYDOWN;
      if (k != Key::None) input.SetKey(k, down);
      // The key must already be set in `input`, since the binding is looked up there and not in
      // the event.
      if (down && onToggleFullscreen && InputBindings::Pressed(input, InputAction::Fullscreen)) onToggleFullscreen();
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
      // Motion passes the held state on as it was; only the left button's events and their
      // coordinates change it.
      input.SetPointer({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, input.PointerHeld());
      ui.PointerMove(UiEventSystem::kMouse, input.PointerPosition());
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also makes mouse events out of touches. Without this check one tap would press twice,
      // as the mouse and as a finger.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      input.SetPointer(p, down);
      if (down)
        ui.PointerDown(UiEventSystem::kMouse, p);
      else
        ui.PointerUp(UiEventSystem::kMouse, p);
      break;
    }
    case SDL_MOUSEWHEEL: {
      // With reversed scrolling SDL marks the event as flipped, and the sign is turned back: a
      // flipped y of -1 is added as 1.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.AddWheel(Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger ids are 64-bit; the game's touch ids are small non-negative ints.
      const int id = static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
      // Scales SDL's 0..1 position to window units: in a 1280 by 720 window, (0.5, 0.25) becomes
      // (640, 180). SetWindowSize has to follow resizes, or touches land beside what they aim at.
      const Vec2 p{e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y};
      // A moving finger counts as down; only the finger-up event ends the touch.
      const bool down = e.type != SDL_FINGERUP;
      input.SetTouch(id, p, down);
      if (e.type == SDL_FINGERDOWN)
        ui.PointerDown(id, p);
      else if (e.type == SDL_FINGERMOTION)
        ui.PointerMove(id, p);
      else
        ui.PointerUp(id, p);
      break;
    }
    // For an added device `which` is a device index, while in the removed, axis and button events
    // it is an instance id. The two must not be mixed.
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers.find(e.cdevice.which);
      if (it != controllers.end()) {
        // Cleared before the close, so ActiveController never hands out a closed handle. If others
        // remain, the one with the lowest instance id takes over below.
        if (active == it->second) active = nullptr;
        SDL_GameControllerClose(it->second);
        controllers.erase(it);
      }
      if (!active && !controllers.empty()) active = controllers.begin()->second;
      input.gamepadConnected = !controllers.empty();
      // No more motion events will come to bring the sticks and triggers back to rest, so a stick
      // held while unplugging would otherwise stay pushed.
      if (controllers.empty())
        for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a) input.SetAxis(static_cast<GamepadAxis>(a), 0.0f);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (auto it = controllers.find(e.caxis.which); it != controllers.end()) active = it->second;
      // SDL's range is -32768..32767, so full negative comes out just below -1 and is clamped. The
      // dead zone cuts without rescaling: 3000 gives about 0.092 and becomes 0, while 4000 gives
      // about 0.122 and passes as it is.
      const float raw = static_cast<float>(e.caxis.value) / 32767.0f;
      // Sticks: -1..1 with y up and a small dead zone; triggers: 0..1.
      auto stick = [](float v) { return std::abs(v) < 0.12f ? 0.0f : std::clamp(v, -1.0f, 1.0f); };
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: input.SetAxis(GamepadAxis::LeftX, stick(raw)); break;
        // SDL counts stick y downwards, hence the minus here and for the right stick.
        case SDL_CONTROLLER_AXIS_LEFTY: input.SetAxis(GamepadAxis::LeftY, -stick(raw)); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: input.SetAxis(GamepadAxis::RightX, stick(raw)); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: input.SetAxis(GamepadAxis::RightY, -stick(raw)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: input.SetAxis(GamepadAxis::TriggerLeft, std::clamp(raw, 0.0f, 1.0f)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: input.SetAxis(GamepadAxis::TriggerRight, std::clamp(raw, 0.0f, 1.0f)); break;
        default: break;
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // The last controller used becomes the active one, on release as well as on press.
      if (auto it = controllers.find(e.cbutton.which); it != controllers.end()) active = it->second;
      SetControllerKey(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default: break;
  }
  return true;
}

}  // namespace rr
