// A trailer: its own rigid body on free-rolling wheels, coupled to a truck's CarController at
// the hitch. A trailer that is a child of a truck couples itself when it becomes active (the
// game shows the trailer of the level's kind) and uncouples when it is hidden.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rr {

class CarController;
class RaycastWheels;

class Trailer : public Component {
 public:
  Trailer();
  ~Trailer() override;

  // Adds a RigidBody and a box body matching the default kingpin and wheels (a ten-metre
  // semi-trailer) and the Trailer to `trailer`. Templates may instead add the three themselves.
  static Trailer& AddTo(SceneObject& trailer, float mass = 4000.0f);

  // The kingpin, in the trailer object's local space, and the truck's fifth wheel in the truck
  // object's local space; coupling joins the two points.
  Vec3 kingpin{0.0f, 1.3f, 5.0f};
  Vec3 truckHitch{0.0f, 1.3f, -1.8f};
  bool coupleOnActivate = true;

  // Free-rolling wheels (trailer-local suspension mounts) and their suspension.
  std::vector<Vec3> wheelPositions{{1.0f, 0.9f, -3.0f}, {-1.0f, 0.9f, -3.0f},
                                   {1.0f, 0.9f, -4.3f}, {-1.0f, 0.9f, -4.3f}};
  float wheelRadius = 0.52f;
  float suspensionRestLength = 0.45f;
  float suspensionStiffness = 35.0f;
  float tyreGrip = 1.2f;  // friction coefficient; the tyres scrub at the articulation stop
  // The most the trailer may swing round the hitch, degrees either way from the truck's line: the
  // rig folds no further, so it cannot jackknife.
  float maxArticulation = 70.0f;
  // Degrees between the truck's heading and the trailer's, positive when the trailer's nose has
  // turned towards +yaw; 0 while uncoupled.
  float Articulation() const;
  // Brake force (newtons) on the wheels while no truck holds the trailer.
  float parkingBrakeForce = 30000.0f;

  CarController* Truck() const;

  void OnActivate() override;
  void OnDeactivate() override;
  void OnPhysicsStep() override;

 private:
  friend class CarController;
  bool EnsureWheels();
  CarController* truck = nullptr;  // set by CarController::Couple, cleared by Uncouple
  bool matchTruckVelocity = false;  // a freshly coupled trailer starts at the truck's speed
  std::unique_ptr<RaycastWheels> wheels;
};

}  // namespace rr
