// The menu's view of the workshop: while the garage is closed the selected truck stands on the
// turntable, and while the main screen is on top the camera drifts slowly to and fro about it;
// when the garage opens, the camera goes back to the garage's orbit (MoveCamera) and the garage
// takes over the turntable. Under another screen, and after a while alone, the drift rests.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rr {

class MoveCamera;
class Screen_Garage;

class MenuShowcase : public Component {
 public:
  Ref<Screen_Garage> garage;
  // The garage's orbit, on the camera this component drives.
  Ref<MoveCamera> orbit;
  // The point looked at (above the truck, so that it stands below the title), from how far and
  // how steeply (degrees down).
  Vec3 focus{0.0f, 3.8f, 0.0f};
  float radius = 13.0f;
  float pitch = 8.0f;
  // The drift: this many degrees either side of straight on, once to and fro in `period` seconds.
  float driftDegrees = 28.0f;
  float period = 48.0f;
  // Left alone this long, the drift eases to rest straight on (a still menu costs a phone's battery
  // nothing); the next press sets it going again.
  float restAfter = 60.0f;
  float easeSeconds = 4.0f;

  // Where a camera stands and how it is turned to look at `focus` from `radius` metres, `yaw`
  // degrees round from behind (-Z) and `pitchDegrees` down.
  static Vec3 DriftPosition(const Vec3& focus, float radius, float yaw, float pitchDegrees);

  void OnFrame() override;

 private:
  bool garageWasOpen = false;
  double seconds = 0.0;
  double sinceInput = 0.0;
  // How much of the drift is shown: easing up to 1 while the main screen is on top and the player
  // about, down to 0 at rest.
  float amplitude = 0.0f;
};

}  // namespace rr
