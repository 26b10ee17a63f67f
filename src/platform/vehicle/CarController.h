// The truck's car controller: engine, brakes, steering and gearbox on Bullet's raycast vehicle,
// with the hooks the game hangs its sounds on (reversing beep, indicators) and the trailer hitch.
// It needs a RigidBody on its object (AddTo builds the whole set) and a PhysicsWorld installed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/RaycastWheels.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleTuning.h"

namespace rr {

class RigidBody;
class Trailer;

enum class Gear { Forward, Reverse };
enum class IndicatorState { Off, Left, Right, Both };

class CarController : public Component {
 public:
  CarController();
  explicit CarController(VehicleTuning tuning);
  ~CarController() override;

  // Adds a RigidBody (mass and centre of mass from the tuning), a chassis BoxCollider and the
  // controller to `truck`. Templates may instead add the three themselves.
  static CarController& AddTo(SceneObject& truck, const VehicleTuning& tuning = {});

  // Read at each physics step; change any of it at any time.
  VehicleTuning tuning;
  // The two numbers the game sets per truck.
  float TopSpeed() const { return tuning.topSpeed; }  // km/h
  void SetTopSpeed(float kmh) { tuning.topSpeed = kmh; }
  float EngineTorque() const { return tuning.engineTorque; }  // newton metres
  void SetEngineTorque(float newtonMetres) { tuning.engineTorque = newtonMetres; }

  // --- engine ---
  bool engineRunning = true;
  void KillEngine() { engineRunning = false; }
  void StartEngine() { engineRunning = true; }
  // A dead engine gives no drive and no RPM; brakes and steering still work.

  // --- driving input, read at each physics step ---
  // Who may drive, lowest precedence first: the player's controls, the autopilot, the QA line
  // protocol, and the game holding the rig (a run that has ended). Each offers its input; at every
  // frame and physics step the highest one that holds an offer writes `input` (the only writer
  // while any offer stands), the others wait.
  enum class Driver : uint8_t { Player, Autopilot, DriveProtocol, Hold, Count };
  void Offer(Driver who, const VehicleInput& in);
  void Release(Driver who);
  // The driver whose input the truck takes; Count while nobody offers (input is left as set).
  Driver CurrentDriver() const;
  VehicleInput input;
  // When set, holding the brake at a standstill selects reverse and then drives backwards, and
  // the throttle at a standstill selects forward again (keyboard and gamepad driving). A reverse
  // gear chosen with SetGear is kept: the throttle drives backwards and the brake brakes. Leave
  // it clear when only the dashboard gear toggle chooses the direction.
  bool autoReverse = false;
  // Phones and tablets: the scheme SetMobileInput reads.
  MobileControlMode mobileMode = MobileControlMode::TouchButtons;
  void SetMobileInput(const MobileRawInput& raw) { input = MobileControls::Map(mobileMode, raw); }

  // --- gearbox ---
  Gear GetGear() const { return gear; }
  // A gear set here is the player's (the dashboard toggle, R): the pedals keep their meaning.
  void SetGear(Gear g) {
    gear = g;
    reverseByBrake = false;
  }
  // On each physics step: entering reverse starts the reversing sound and calls onReverseStart;
  // leaving it stops the sound and calls onReverseStop. Each fires once per change.
  std::function<void()> onReverseStart;
  std::function<void()> onReverseStop;
  bool ReverseSoundPlaying() const { return reverseSoundPlaying; }

  // --- dashboard indicators ---
  // The left, right and hazard buttons: pressing the button of the state that is on switches
  // the indicators off (onIndicatorsOff); any other press switches that state on (onIndicatorsOn,
  // also when another state was on).
  void PressIndicator(IndicatorState button);
  IndicatorState Indicators() const { return indicators; }
  std::function<void(IndicatorState)> onIndicatorsOn;
  std::function<void()> onIndicatorsOff;

  // --- engine sound values for the audio layer (EngineAudio plays them) ---
  // Updated each frame and physics step only while soundsEnabled; with it clear the volume reads
  // 0, so the truck is silent.
  bool soundsEnabled = true;
  float EngineRpm() const { return rpm; }
  float EngineSoundVolume() const { return engineVolume; }
  float EngineSoundPitch() const { return enginePitch; }
  float ReverseSoundVolume() const { return reverseVolume; }

  // --- state ---
  // Speed over the ground in km/h (a magnitude, in the truck's plane), and signed along the
  // truck's forward axis.
  float SpeedKmh() const;
  float ForwardSpeedKmh() const;
  // Current steering angle of the steered wheels, degrees, positive to the right.
  float SteerAngle() const { return steerAngle; }
  // The service brake applied in the last physics step, 0 to 1 (after the held-brake reverse has
  // swapped the pedals); a coupled trailer brakes with it.
  float ServiceBrake() const { return serviceBrake; }
  size_t WheelCount() const { return tuning.wheels.size(); }
  bool WheelOnGround(size_t wheel) const;
  // Objects placed at the wheels' poses every late frame (visual wheels), by wheel index.
  std::vector<Ref<SceneObject>> wheelObjects;

  // --- trailer ---
  // Couples `trailer` at the hitch; a coupled trailer is uncoupled first. Cameras chasing this
  // truck refocus on truck and trailer, then onTrailerCoupled runs.
  void Couple(Trailer& trailer);
  void Uncouple();
  Trailer* CoupledTrailer() const;
  std::function<void(Trailer&)> onTrailerCoupled;

  void OnActivate() override;
  void OnDeactivate() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void Drive(float dt);
  void RunGearbox();
  void UpdateSounds();
  bool EnsureWheels();
  void TakeOfferedInput();

  Gear gear = Gear::Forward;
  bool reverseByBrake = false;  // reverse entered by the held brake (autoReverse), not chosen
  IndicatorState indicators = IndicatorState::Off;
  bool reverseSoundPlaying = false;
  float steerAngle = 0.0f;
  float serviceBrake = 0.0f;
  float rpm = 0.0f;
  float engineVolume = 0.0f, enginePitch = 0.0f, reverseVolume = 0.0f;
  std::unique_ptr<RaycastWheels> wheels;
  std::vector<RaycastWheelSetup> builtSetups;
  Ref<Trailer> trailerRef;
  std::array<std::optional<VehicleInput>, static_cast<size_t>(Driver::Count)> offers;
  int hitchJoint = 0;
};

}  // namespace rr
