// From held controls and keys to the truck's input.
#include "ui/screens/HudDrivingControls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CameraDragArea.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/GearToggle.h"
#include "progress/SaveKeys.h"
#include "run/GameManager.h"
#include "ui/framework/HoldButton.h"
#include "ui/framework/JoystickControl.h"
#include "ui/framework/SteeringWheelControl.h"

namespace rr {

namespace {
bool Held(const Ref<HoldButton>& b) { return b && b->IsHeld(); }
void SetShown(const Ref<SceneObject>& o, bool shown) {
  if (auto* obj = o.Get()) obj->SetActive(shown);
}
}  // namespace

CarController* HudDrivingControls::Car() const {
  if (auto* gm = GameManager::Instance.Get())
    if (auto* car = gm->Car()) return car;
  return GetWorld().FindComponent<CarController>();
}

MobileControlMode HudDrivingControls::Mode() const {
  const CarController* car = Car();
  return car ? car->mobileMode : MobileControlMode::TouchButtons;
}

void HudDrivingControls::OnCreate() {
  if (auto* area = dragArea.Get()) area->onDrag = [this] { OnCameraDragged(); };
}

void HudDrivingControls::OnCameraDragged() {
  // The hint shows until the player's first drag, in this run and every later one.
  auto* store = GetWorld().GetService<KeyValueStore>();
  if (!store || store->GetInt(SaveKeys::Drag, 1) != 1) return;
  if (auto* gm = GameManager::Instance.Get())
    if (auto* hand = gm->dragHand.Get()) hand->Object().SetActive(false);
  store->SetInt(SaveKeys::Drag, 0);
}

void HudDrivingControls::ShowGroupsFor(MobileControlMode mode) {
  SetShown(pedalsGroup, mode != MobileControlMode::Joystick);
  SetShown(buttonsGroup, mode == MobileControlMode::TouchButtons);
  SetShown(wheelGroup, mode == MobileControlMode::SteeringWheel);
  SetShown(joystickGroup, mode == MobileControlMode::Joystick);
  SetShown(tiltGroup, mode == MobileControlMode::GyroTilt);
}

void HudDrivingControls::ReadTouch() {
  raw = {};
  raw.gasPressed = Held(gasPedal);
  raw.brakePressed = Held(brakePedal);
  raw.leftPressed = Held(leftButton);
  raw.rightPressed = Held(rightButton);
  raw.wheelDegrees = steeringWheel ? steeringWheel->Degrees() : 0.0f;
  raw.joystick = joystick ? joystick->Value() : Vec2(0.0f);
  raw.tiltDegrees = tiltDegrees;
  if (auto* marker = tiltMarker.Get())
    if (auto* rt = marker->GetComponent<RectTransform>()) {
      const auto* track = marker->Parent() ? marker->Parent()->GetComponent<RectTransform>() : nullptr;
      const float half = track ? (track->sizeDelta.x - rt->sizeDelta.x) * 0.5f : 0.0f;
      const float t = std::clamp(tiltDegrees / MobileControls::kFullTiltDegrees, -1.0f, 1.0f);
      rt->SetAnchoredPosition(Vec2(t * half, rt->AnchoredPosition().y));
    }
}

void HudDrivingControls::OnFrame() {
  const MobileControlMode mode = Mode();
  ShowGroupsFor(mode);
  const Input& pad = GetWorld().input;
  // A gamepad's left stick stands in for the tilt of a phone.
  const float stick = pad.gamepadConnected ? pad.GetAxis(GamepadAxis::LeftX) : 0.0f;
  const float padSteer = std::fabs(stick) < MobileControls::kJoystickDeadZone ? 0.0f : stick;
  if (mode == MobileControlMode::GyroTilt && pad.gamepadConnected)
    tiltDegrees = padSteer * MobileControls::kFullTiltDegrees;
  ReadTouch();
  given = MobileControls::Map(mode, raw);
  // R (or the gamepad's B) works the dashboard's gear toggle.
  if (pad.GetKeyDown(Key::R))
    if (auto* gear = GetWorld().FindComponent<GearToggle>()) gear->Toggle();

  bool keyboard = false;
  if (keyboardDriving) {
    const Input& in = GetWorld().input;
    const bool up = in.GetKey(Key::W) || in.GetKey(Key::Up);
    const bool down = in.GetKey(Key::S) || in.GetKey(Key::Down);
    const bool left = in.GetKey(Key::A) || in.GetKey(Key::Left);
    const bool right = in.GetKey(Key::D) || in.GetKey(Key::Right);
    const bool hand = in.GetKey(Key::Space);
    keyboard = up || down || left || right || hand;
    if (up) given.throttle = 1.0f;
    if (down) given.brake = 1.0f;
    if (left != right) given.steer = left ? -1.0f : 1.0f;
    given.handbrake = given.handbrake || hand;
  }

  // The gamepad's triggers are the pedals and its stick steers, in every mode.
  bool gamepad = false;
  if (pad.gamepadConnected) {
    const float gas = pad.GetAxis(GamepadAxis::TriggerRight), brake = pad.GetAxis(GamepadAxis::TriggerLeft);
    gamepad = gas > 0.05f || brake > 0.05f || padSteer != 0.0f;
    if (gamepad) {
      given.throttle = std::max(given.throttle, gas);
      given.brake = std::max(given.brake, brake);
      if (padSteer != 0.0f && mode != MobileControlMode::GyroTilt) given.steer = padSteer;
    }
    keyboard = keyboard || gamepad;
  }

  // Touch controls in use: a pedal or button held, or a steering control away from its rest.
  bool touch = raw.gasPressed || raw.brakePressed || raw.leftPressed || raw.rightPressed;
  if (mode == MobileControlMode::SteeringWheel) touch = touch || raw.wheelDegrees != 0.0f;
  if (mode == MobileControlMode::Joystick) touch = touch || raw.joystick != Vec2(0.0f);
  if (mode == MobileControlMode::GyroTilt) touch = touch || raw.tiltDegrees != 0.0f;
  const bool driving = keyboard || touch;

  CarController* car = Car();
  if (!car) return;
  // Keys have no gear toggle at hand: the brake held at a standstill backs up instead. Touch
  // driving chooses the direction on the dashboard.
  if (keyboard) car->autoReverse = true;
  else if (touch) car->autoReverse = false;
  // Untouched controls leave the truck's input alone, so the autopilot and the line protocol can
  // drive it; letting go writes the released input once.
  if (driving || wasDriving) car->input = given;
  wasDriving = driving;
}

void HudDrivingControls::OnDeactivate() {
  raw = {};
  given = {};
  if (!wasDriving) return;
  wasDriving = false;
  if (auto* car = Car()) car->input = {};
}

}  // namespace rr
