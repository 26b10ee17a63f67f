// The numbers that make a truck drive like a truck. Defaults give a three-axle rig of about
// six tonnes that reaches 80 km/h in a few seconds; the content loader reads them from a truck file.
// Positions are in the truck object's local space (Y up, forward +Z, right -X) and scale with it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rr {

struct WheelSpec {
  Vec3 position{0.0f};  // where the suspension is mounted on the chassis
  bool steered = false;
  bool driven = false;
  bool handbrake = false;  // the handbrake locks this wheel
};

struct VehicleTuning {
  // --- body ---
  float mass = 6000.0f;                        // kilograms
  Vec3 centerOfMass{0.0f, 0.55f, 0.0f};        // low, so the truck never rolls over on flat ground
  // The chassis box collider: the frame, low at the back so a trailer's nose clears it.
  Vec3 chassisSize{2.4f, 1.0f, 7.0f};
  Vec3 chassisCenter{0.0f, 1.1f, 0.2f};

  // --- engine and brakes ---
  // km/h the truck reaches at full throttle on flat ground, forward. (A vehicle catalogue
  // entry whose canEngineBehaviourChange is set replaces it with its engineSpeed at spawn.)
  float topSpeed = 80.0f;
  float reverseTopSpeed = 20.0f;  // km/h
  // Engine torque in newton metres; the drive ratio turns it into torque at the driven wheels.
  float engineTorque = 2200.0f;
  float driveRatio = 5.5f;
  // The drive force fades out over this last fraction of the top speed.
  float topSpeedFade = 0.1f;
  float brakeForce = 45000.0f;      // newtons, all wheels together
  float handbrakeForce = 30000.0f;  // newtons, the handbrake wheels together
  // Off the throttle: rolling resistance (newtons) plus engine braking (newtons per m/s of speed,
  // only while the engine runs). A loaded truck loses about 30 km/h in 6 s from 70.
  float coastForce = 2000.0f;
  float engineBraking = 360.0f;
  float idleRpm = 700.0f;
  float maxRpm = 2400.0f;

  // --- steering ---
  float maxSteerAngle = 35.0f;          // degrees, at a standstill
  float highSpeedSteerAngle = 7.0f;     // degrees, at top speed (limited steering at speed)
  float steerSpeed = 120.0f;            // degrees per second the wheels turn towards the input

  // --- chase camera ---
  // Metres behind the truck's back and above its origin, and how far ahead of it the camera
  // looks; 0 keeps the game's saved-data defaults.
  float cameraDistance = 0.0f;
  float cameraHeight = 0.0f;
  float cameraLookAhead = 0.0f;

  // --- wheels and suspension ---
  float wheelRadius = 0.52f;
  float wheelWidth = 0.4f;
  float suspensionRestLength = 0.55f;
  float suspensionTravel = 0.3f;       // metres, up and down from rest
  float suspensionStiffness = 35.0f;   // per unit of chassis mass (1/s^2)
  float dampingCompression = 4.0f;
  float dampingRelaxation = 5.0f;
  float tyreGrip = 1.2f;               // friction coefficient of the tyres
  // How much of the side force rolls the body: 0 none, 1 real. Low values keep the rig upright.
  float rollInfluence = 0.08f;
  // Newtons per metre of suspension difference across an axle.
  float antiRollStiffness = 60000.0f;
  std::vector<WheelSpec> wheels = DefaultWheels();

  static std::vector<WheelSpec> DefaultWheels();
};

}  // namespace rr
