// The on-screen driving controls of the HUD: pedals with left/right buttons, a steering wheel, a
// joystick or the tilt indicator, whichever the truck's control mode asks for. Every frame it turns
// what is held into the truck's driving input; the keyboard (arrows or WASD, Space for the
// handbrake) drives through the same path, so a desktop player needs no touch screen.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/MobileControls.h"

namespace rr {

class CameraDragArea;
class CanvasGroup;
class CarController;
class HoldButton;
class Image;
class Text;
class JoystickControl;
class SteeringWheelControl;

class HudDrivingControls : public Component {
 public:
  Ref<HoldButton> gasPedal;
  Ref<HoldButton> brakePedal;
  Ref<HoldButton> leftButton;
  Ref<HoldButton> rightButton;
  Ref<SteeringWheelControl> steeringWheel;
  Ref<JoystickControl> joystick;
  // One group per control mode. The pedals show in every mode but the joystick's, whose stick
  // alone drives.
  Ref<SceneObject> pedalsGroup;
  Ref<SceneObject> buttonsGroup;
  Ref<SceneObject> wheelGroup;
  Ref<SceneObject> joystickGroup;
  Ref<SceneObject> tiltGroup;
  // Slides along the tilt indicator with the device's tilt.
  Ref<SceneObject> tiltMarker;
  // The gear shown lit on the dashboard (D or R), the other one dim; and the indicator lamps,
  // lit while their state is on.
  Ref<Text> gearDriveLabel;
  Ref<Text> gearReverseLabel;
  Ref<Image> lampLeft;
  Ref<Image> lampRight;
  Ref<Image> lampHazard;
  // The camera orbit surface behind the controls; its first drag retires the drag hint.
  Ref<CameraDragArea> dragArea;

  // The device's roll in degrees, positive to the right, written by the sensor backend (none on
  // the desktop).
  float tiltDegrees = 0.0f;
  // Read the keyboard as well as the touch controls.
  bool keyboardDriving = true;
  // The on-screen controls a player driving by keys or a gamepad has no use for (pedals, steering,
  // gear and horn buttons): they fade out while the keys drive, so that they hide nothing of the
  // road, and come back when one of them is touched (faded, they still take a press) or the
  // screen is. `fadeSeconds` is the time a fade takes either way.
  std::vector<Ref<CanvasGroup>> touchControls;
  float fadeSeconds = 0.3f;

  // The truck this drives: the level controller's truck, else the first car in the world.
  CarController* Car() const;
  // The control mode shown: the truck's, or touch buttons without a truck.
  MobileControlMode Mode() const;
  // What the controls held in the last frame, and the input given to the truck from it.
  const MobileRawInput& Raw() const { return raw; }
  const VehicleInput& Given() const { return given; }

  void OnCreate() override;
  void OnFrame() override;
  // A hidden HUD lets go of the truck: no pedal stays pressed under the pause screen.
  void OnDeactivate() override;

 private:
  void ShowGroupsFor(MobileControlMode mode);
  void ReadTouch();
  void OnCameraDragged();
  void ShowDashboard(const CarController& car);
  void FadeTouchControls(bool keysDrive, bool touchUsed);

  MobileRawInput raw;
  VehicleInput given;
  bool wasDriving = false;
  bool touchShown = true;
  float touchAlpha = 1.0f;
};

}  // namespace rr
