// SDL events into the game's input and the UI: keys, the mouse on buttons, touches scaled to the
// window (and not counted twice as a mouse), gamepad axes, and letting go when focus is lost.
#include <gtest/gtest.h>

#include "platform/core/InputBindings.h"

#include <SDL.h>

#include "desktop/system/GamepadHapticDevice.h"
#include "desktop/system/SdlInput.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEventSystem.h"

namespace rr {
namespace {

// Each test builds SDL events by hand and gives them to SdlInput, then reads the results from the
// world's input, the button and the click counter. No window is opened and SDL's event queue is
// not used.
class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() : ui(world), input(world.input, ui) {
    // The UI and the input are each told the window size, and the two must agree: touches are
    // scaled by the input's copy and then hit-tested against the button as the UI lays it out.
    ui.windowSize = {1280, 720};
    input.SetWindowSize({1280, 720});
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& b = canvas.CreateChild("Horn");
    // (1700..1900, 900..1060) reference units: (1133..1267, 600..707) in a 1280 x 720 window.
    b.AddComponent<RectTransform>().Place({0, 0}, {1700, 900}, {200, 160});
    b.AddComponent<Image>();
    button = &b.AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
  }

  void Key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    input.Handle(e);
  }
  // Takes window pixels, unlike Finger. It fills the button part of the event union, so it suits
  // only the button down and up types.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    input.Handle(e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, so callers divide pixels by
  // 1280 and 720.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input.Handle(e);
  }

  // Members are built in this order, and the order matters: ui takes the world, and input takes
  // both world.input and ui.
  World world;
  UiEventSystem ui;
  SdlInput input;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(SdlInputTest, KeysSetTheGameKeysAndEdges) {
  Key(SDLK_UP, true);
  Key(SDLK_SPACE, true);
  Key(SDLK_F1, true);  // not a game key: ignored
  EXPECT_TRUE(world.input.GetKey(rr::Key::Up));
  EXPECT_TRUE(world.input.GetKeyDown(rr::Key::Space));
  // A frame passes between press and release, so the key-up edge belongs to a later frame than the
  // key-down. Up got no release event and must still be held.
  world.Frame(0.016f);
  Key(SDLK_SPACE, false);
  EXPECT_TRUE(world.input.GetKeyUp(rr::Key::Space));
  EXPECT_FALSE(world.input.GetKey(rr::Key::Space));
  EXPECT_TRUE(world.input.GetKey(rr::Key::Up));

  int toggles = 0;
  input.onToggleFullscreen = [&] { ++toggles; };
  Key(SDLK_F11, true);
  Key(SDLK_F11, false);
  EXPECT_EQ(toggles, 1);
}

TEST_F(SdlInputTest, TheMouseClicksButtonsAndSynthesisedTouchMiceAreIgnored) {
  // (1200, 650) lies inside the button's 1133..1267 by 600..707. The press alone only arms it; the
  // click is counted on release.
  Mouse(SDL_MOUSEBUTTONDOWN, 1200, 650);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_TRUE(world.input.PointerHeld());
  Mouse(SDL_MOUSEBUTTONUP, 1200, 650);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world.input.PointerPosition(), Vec2(1200, 650));

  // SDL echoes each touch as a mouse event too; the finger events already count.
  Mouse(SDL_MOUSEBUTTONDOWN, 1200, 650, SDL_TOUCH_MOUSEID);
  Mouse(SDL_MOUSEBUTTONUP, 1200, 650, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, TouchesAreScaledToTheWindowAndReachTheUi) {
  Finger(SDL_FINGERDOWN, 7, 1200.0f / 1280.0f, 650.0f / 720.0f);
  ASSERT_EQ(world.input.Touches().size(), 1u);
  EXPECT_NEAR(world.input.Touches()[0].position.x, 1200.0f, 1e-3f);
  EXPECT_NEAR(world.input.Touches()[0].position.y, 650.0f, 1e-3f);
  EXPECT_TRUE(button->IsPressed());
  // Lands at (128, 72), well away from the button, so it can neither click it nor disturb finger
  // 7's press.
  Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // a second finger elsewhere
  Finger(SDL_FINGERUP, 7, 1200.0f / 1280.0f, 650.0f / 720.0f);
  EXPECT_EQ(clicks, 1);
  // The lifted finger stays in the list as Ended, since no frame has passed, while finger 8 is
  // still down for the UI under its own id.
  EXPECT_EQ(world.input.Touches()[0].phase, Touch::Phase::Ended);
  EXPECT_TRUE(ui.IsPointerDown(8));
}

TEST_F(SdlInputTest, LosingFocusOrBeingHiddenLetsGoOfEverythingAndTellsTheGame) {
  int lost = 0;
  input.onFocusLost = [&] { ++lost; };
  // A hidden window: minimised, or the browser's tab in the background.
  for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN}) {
    SCOPED_TRACE(event);
    // The count runs on over both passes, so each one checks for exactly one more call.
    const int before = lost;
    Key(SDLK_w, true);
    Mouse(SDL_MOUSEBUTTONDOWN, 1200, 650);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    input.Handle(e);
    EXPECT_EQ(lost, before + 1);
    EXPECT_FALSE(world.input.GetKey(rr::Key::W));
    EXPECT_FALSE(button->IsPressed());
    // The late release must find nothing pressed, although it lands on the button.
    Mouse(SDL_MOUSEBUTTONUP, 1200, 650);
    EXPECT_EQ(clicks, 0) << "a press cut off by the focus loss is no click";
  }

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(input.Handle(quit));
}

TEST_F(SdlInputTest, GamepadAxesAreNormalisedWithYUpAndADeadZone) {
  struct Row {
    Uint8 axis;
    Sint16 raw;
    GamepadAxis into;
    float expected;
  };
  const Row rows[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, GamepadAxis::LeftX, 1.0f},
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, GamepadAxis::LeftX, -1.0f},
      {SDL_CONTROLLER_AXIS_LEFTX, 2000, GamepadAxis::LeftX, 0.0f},  // inside the dead zone
      {SDL_CONTROLLER_AXIS_LEFTY, -32767, GamepadAxis::LeftY, 1.0f},  // pushed up
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384, GamepadAxis::TriggerRight, 0.5f},
  };
  // The rows share one input, so order counts: the 2000 row follows a full -1, and must bring the
  // axis back to 0 rather than leave the old value.
  for (const Row& r : rows) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = r.axis;
    e.caxis.value = r.raw;
    input.Handle(e);
    // The tolerance absorbs SDL's uneven range: -32768 / 32767 is about -1.00003, and 16384 /
    // 32767 about 0.50002.
    EXPECT_NEAR(world.input.GetAxis(r.into), r.expected, 1e-3f) << int(r.axis) << " " << r.raw;
  }
}

// The controller's buttons reach the game's actions through the bindings table.
TEST_F(SdlInputTest, GamepadButtonsWorkTheirActions) {
  struct Row {
    Uint8 button;
    InputAction action;
  };
  for (const Row& r : {Row{SDL_CONTROLLER_BUTTON_START, InputAction::Pause}, Row{SDL_CONTROLLER_BUTTON_B, InputAction::ToggleGear},
                       Row{SDL_CONTROLLER_BUTTON_X, InputAction::Horn}, Row{SDL_CONTROLLER_BUTTON_A, InputAction::Handbrake}}) {
    SCOPED_TRACE(int(r.button));
    // Starts a new input frame for each button, keeping one pass's presses apart from the next.
    world.input.BeginFrame();
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = r.button;
    input.Handle(e);
    EXPECT_TRUE(InputBindings::Pressed(world.input, r.action));
    EXPECT_TRUE(InputBindings::Held(world.input, r.action));
    // Only the type changes; the event still names the same button.
    e.type = SDL_CONTROLLERBUTTONUP;
    input.Handle(e);
    EXPECT_FALSE(InputBindings::Held(world.input, r.action));
  }
}

TEST(GamepadHaptics, WithoutAGamepadEachPulseIsALogLine) {
  Log log;
  // The device gets its controller by calling this function; null stands for none connected.
  GamepadHapticDevice device(log, [] { return static_cast<SDL_GameController*>(nullptr); });
  device.Pulse(HapticKind::Failure);
  device.Pulse(HapticKind::MediumImpact);
  EXPECT_TRUE(log.Contains("Haptic pulse: Failure"));
  EXPECT_TRUE(log.Contains("Haptic pulse: MediumImpact"));
}

}  // namespace
}  // namespace rr
