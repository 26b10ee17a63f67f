// From held controls and keys to the truck's input.
#include "ui/screens/HudDrivingControls.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraDragArea.h"
#include "platform/core/InputBindings.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "run/BayApproachAssist.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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
  const Input& in = GetWorld().input;
  using B = InputBindings;
  // A gamepad's stick stands in for the tilt of a phone.
  const float padSteer = in.gamepadConnected ? B::Amount(in, InputAction::SteerRight) - B::Amount(in, InputAction::SteerLeft) : 0.0f;
  if (mode == MobileControlMode::GyroTilt && in.gamepadConnected)
    tiltDegrees = padSteer * MobileControls::kFullTiltDegrees;
  // In the wheel mode the steering keys turn the on-screen wheel, at a hand's pace, and the wheel
  // steers; the other modes take the keys' full lock at once.
  const bool keyLeft = keyboardDriving && B::Held(in, InputAction::SteerLeft);
  const bool keyRight = keyboardDriving && B::Held(in, InputAction::SteerRight);
  SteeringWheelControl* wheel = mode == MobileControlMode::SteeringWheel ? steeringWheel.Get() : nullptr;
  if (wheel) wheel->TurnByKeys(keyLeft == keyRight ? 0.0f : (keyLeft ? -1.0f : 1.0f), GetWorld().time.realDeltaTime);
  ReadTouch();
  given = MobileControls::Map(mode, raw);
  if (B::Pressed(in, InputAction::ToggleGear))
    if (auto* gear = GetWorld().FindComponent<GearToggle>()) gear->Toggle();

  // Keys and the gamepad, through the bindings table: in every control mode.
  bool keyboard = false;
  if (keyboardDriving) {
    const float gas = B::Amount(in, InputAction::Throttle), brake = B::Amount(in, InputAction::Brake);
    const bool left = keyLeft, right = keyRight;
    const bool hand = B::Held(in, InputAction::Handbrake);
    const bool wheelByKeys = wheel && wheel->TurnedByKeys();
    keyboard = gas > 0.0f || brake > 0.0f || left || right || hand || padSteer != 0.0f || wheelByKeys;
    given.throttle = std::max(given.throttle, gas);
    given.brake = std::max(given.brake, brake);
    if (left != right && !wheel) given.steer = left ? -1.0f : 1.0f;
    else if (padSteer != 0.0f && mode != MobileControlMode::GyroTilt) given.steer = padSteer;
    given.handbrake = given.handbrake || hand;
  }

  // Touch controls in use: a pedal or button held, or a steering control away from its rest.
  bool touch = raw.gasPressed || raw.brakePressed || raw.leftPressed || raw.rightPressed;
  if (mode == MobileControlMode::SteeringWheel)
    touch = touch || (raw.wheelDegrees != 0.0f && !(steeringWheel && steeringWheel->TurnedByKeys()));
  if (mode == MobileControlMode::Joystick) touch = touch || raw.joystick != Vec2(0.0f);
  if (mode == MobileControlMode::GyroTilt) touch = touch || raw.tiltDegrees != 0.0f;
  const bool driving = keyboard || touch;
  FadeTouchControls(keyboard, touch || !in.Touches().empty());

  CarController* car = Car();
  if (!car) return;
  ShowDashboard(*car);
  // Keys have no gear toggle at hand: the brake held at a standstill backs up too. Touch
  // driving chooses the direction on the dashboard.
  if (keyboard) car->autoReverse = true;
  else if (touch) car->autoReverse = false;
  // The player's input is offered while the controls are in use; the autopilot and the line
  // protocol come first when they drive. Letting go hands the truck back.
  if (driving) car->Offer(CarController::Driver::Player,
                         BayApproachAssist::Apply(GetWorld(), car->Object(), given, car->ForwardSpeedKmh()));
  else if (wasDriving) car->Release(CarController::Driver::Player);
  wasDriving = driving;
}

void HudDrivingControls::FadeTouchControls(bool keysDrive, bool touchUsed) {
  if (touchUsed) touchShown = true;
  else if (keysDrive) touchShown = false;
  const float step = fadeSeconds > 0.0f ? GetWorld().time.realDeltaTime / fadeSeconds : 1.0f;
  touchAlpha = touchShown ? std::min(1.0f, touchAlpha + step) : std::max(0.0f, touchAlpha - step);
  for (const Ref<CanvasGroup>& group : touchControls)
    if (CanvasGroup* g = group.Get()) g->alpha = touchAlpha;
}

void HudDrivingControls::ShowDashboard(const CarController& car) {
  const bool reverse = car.GetGear() == Gear::Reverse;
  const Color lit = Color::Rgb(0xffc83d), dim{1.0f, 1.0f, 1.0f, 0.35f};
  if (Text* d = gearDriveLabel.Get()) d->color = reverse ? dim : lit;
  if (Text* r = gearReverseLabel.Get()) r->color = reverse ? lit : dim;
  // Blinking once a second while on, as the ticking does.
  const bool blinkOn = std::fmod(GetWorld().time.realTime, 1.0) < 0.5;
  const IndicatorState s = car.Indicators();
  auto lamp = [&](const Ref<Image>& image, bool on) {
    if (Image* i = image.Get()) i->color.a = on && blinkOn ? 1.0f : 0.55f;
  };
  lamp(lampLeft, s == IndicatorState::Left);
  lamp(lampRight, s == IndicatorState::Right);
  lamp(lampHazard, s == IndicatorState::Both);
}

void HudDrivingControls::OnDeactivate() {
  raw = {};
  given = {};
  if (!wasDriving) return;
  wasDriving = false;
  if (auto* car = Car()) car->Release(CarController::Driver::Player);
}

}  // namespace rr
