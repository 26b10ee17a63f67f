// The garage: the trucks of the catalogue one at a time on a turntable behind the screen, browsed
// with wrap-around; a locked truck is bought with coins or unlocked by rewarded videos, an owned
// one is selected for driving. Ownership, videos, selection and coins live in the managers.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/VehicleList.h"

namespace rr {

class DragCamera;
class Image;
class SceneObject;
class Text;

class Screen_Garage : public Component {
 public:
  // One display truck per catalogue entry, in catalogue order; one is active at a time.
  std::vector<Ref<SceneObject>> garageVehicles;
  Ref<Text> vehicleName;
  Ref<Text> vehicleCategory;
  Ref<Text> vehiclePriceText;
  Ref<Text> text_WatchAds;
  // Shown only while the truck on display is locked.
  Ref<SceneObject> buyButton;
  Ref<SceneObject> button_WatchVideo;
  Ref<SceneObject> lockSprite;
  // Shown only while the truck on display is owned: select it (while it is not the selected one),
  // go on to the mode select.
  Ref<SceneObject> selectButton;
  Ref<SceneObject> nextButton;
  // Marks the truck on display as the selected one.
  Ref<SceneObject> selectedMark;
  Ref<Image> speedFillBar, accelFillBar, handlingFillBar, nosFillBar;
  std::string text_Title = "Garage";
  // The workshop with the turntable and the display trucks, behind the garage and the menu.
  Ref<SceneObject> showcase;
  // Lets the showcase be turned by dragging while the garage is open.
  Ref<DragCamera> dragCamera;
  VehicleRef currentVehicle;

  void CreateVehicle(const VehicleRef& vehicle);
  // Shows only the display truck of `vehicle` on the turntable (none for an unknown one).
  void ShowOnTurntable(const VehicleRef& vehicle);
  void SetVehicleOnUI();

  void Button_LeftClicked();
  void Button_RightClicked();
  void Button_BuyVehicleClicked();
  void Button_WatchVideoAds();
  // Refused (nothing stored) while the truck on display is locked.
  void Button_SelectClicked();
  // Selects the truck on display when owned, then opens the mode select.
  void Button_NextClicked();

  // `value` over the catalogue's largest, within 0..1 (0 when the largest is not above 0).
  static float BarFill(float value, float largest);

  void OnActivate() override;
  void OnDeactivate() override;
  // Arrow keys browse; the buy and watch buttons look unavailable while they cannot act.
  void OnFrame() override;
};

}  // namespace rr
