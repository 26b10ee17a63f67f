/*
 * Runs the garage: browsing trucks, comparing their values, and buying, unlocking by video or
 * selecting one. currentVehicle is the truck being viewed, which may differ from the selection the
 * vehicles manager holds until Select or Next is pressed. Changes of the viewed truck go through
 * CreateVehicle, which swaps the model on the turntable and then redraws texts, bars and buttons
 * from the manager's state. Purchases and video unlocks are wrapped in a save transaction, and the
 * view is refreshed after the commit.
 */
#include "ui/screens/Screen_Garage.h"

#include <algorithm>

#include "ads/ZorAdsManager.h"
#include "platform/camera/DragCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/AppDataManager.h"
#include "progress/VehiclesManager.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/ConfirmPopUp.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/TopBar.h"
#include "progress/SaveTransaction.h"

namespace rr {

namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

void SetText(const Ref<Text>& label, const std::string& text) {
  if (auto* t = label.Get()) t->text = text;
}

// Drawn at 40 % while a press cannot act now.
void LookAvailable(const Ref<SceneObject>& button, bool available) {
  if (auto* o = button.Get())
    if (auto* image = o->GetComponent<Image>()) image->color.a = available ? 1.0f : 0.4f;
}

std::string WatchText(int watched, int needed) { return std::to_string(watched) + " / " + std::to_string(needed); }

}  // namespace

float Screen_Garage::BarFill(float value, float largest) {
  // Written as a negation so that NaN is caught along with zero and negatives. Otherwise 30
  // against a largest value of 120 fills 0.25 of the bar.
  if (!(largest > 0.0f)) return 0.0f;
  return std::clamp(value / largest, 0.0f, 1.0f);
}

// Opens on the selected truck, not on the one last browsed.
void Screen_Garage::OnActivate() {
  Show(showcase, true);
  if (auto* drag = dragCamera.Get()) drag->EnableDrag(true);
  if (auto* vehicles = VehiclesManager::Instance.Get()) CreateVehicle(vehicles->GetCurrentSelectedVehicle());
  if (auto* bar = TopBar::Instance.Get()) bar->SetTitle(text_Title);
}

// Browsing may have left another truck on the turntable, so the selected one is put back for the
// menu.
void Screen_Garage::OnDeactivate() {
  if (auto* drag = dragCamera.Get()) drag->EnableDrag(false);
  // The showcase stays: the menu shows the selected truck in the workshop (MenuShowcase).
  if (auto* vehicles = VehiclesManager::Instance.Get()) ShowOnTurntable(vehicles->GetCurrentSelectedVehicle());
}

// Relies on garageVehicles being in the same order as the manager's indices. Displays already in
// the right state are not touched, and an index that matches none hides them all.
void Screen_Garage::ShowOnTurntable(const VehicleRef& vehicle) {
  VehiclesManager* vehicles = VehiclesManager::Instance.Get();
  if (!vehicles || !vehicle) return;
  const int index = vehicles->GetCurrentVehicleIndex(*vehicle);
  for (size_t i = 0; i < garageVehicles.size(); ++i) {
    SceneObject* display = garageVehicles[i].Get();
    const bool shown = static_cast<int>(i) == index;
    if (display && display->ActiveSelf() != shown) display->SetActive(shown);
  }
}

// A null vehicle leaves the current view as it was, so callers can pass on what the manager
// returns. currentVehicle must be set before SetVehicleOnUI, which reads it.
void Screen_Garage::CreateVehicle(const VehicleRef& vehicle) {
  if (!VehiclesManager::Instance.Get() || !vehicle) return;
  ShowOnTurntable(vehicle);
  currentVehicle = vehicle;
  SetVehicleOnUI();
}

void Screen_Garage::SetVehicleOnUI() {
  VehiclesManager* vehicles = VehiclesManager::Instance.Get();
  if (!vehicles || !currentVehicle) return;
  const Vehicle& v = *currentVehicle;
  const int index = vehicles->vehicleList.IndexOf(currentVehicle);
  SetText(vehicleName, std::to_string(index + 1) + ". " + v.vehicleName);
  SetText(vehicleCategory, v.vehicleCategoryName);
  SetText(vehiclePriceText, std::to_string(v.vehiclePrice));

  // Each bar against the largest value of the whole catalogue, so no bar overflows whatever the
  // order of the trucks.
  struct Bar {
    Ref<Image>& image;
    // A pointer to member lets one loop read the same value from the viewed truck and from the
    // whole catalogue.
    float Vehicle::*value;
  };
  const Bar bars[] = {{speedFillBar, &Vehicle::engineSpeed},
                      {accelFillBar, &Vehicle::engineTorque},
                      {handlingFillBar, &Vehicle::steeringAngle},
                      {nosFillBar, &Vehicle::brake}};
  for (const Bar& bar : bars) {
    float largest = 0.0f;
    for (int i = 0; i < vehicles->vehicleList.Count(); ++i)
      largest = std::max(largest, vehicles->vehicleList.At(i).get()->*bar.value);
    if (auto* image = bar.image.Get()) image->fillAmount = BarFill(v.*bar.value, largest);
  }

  const bool owned = vehicles->IsVehicleUnlocked(v);
  Show(buyButton, !owned);
  Show(lockSprite, !owned);
  Show(button_WatchVideo, !owned);
  // Three states follow: a locked truck shows buy, lock and video; an owned one shows select and
  // next; the selected one shows its mark and next.
  const bool selected = owned && vehicles->GetCurrentSelectedVehicle() == currentVehicle;
  Show(selectButton, owned && !selected);
  Show(selectedMark, selected);
  Show(nextButton, owned);
  SetText(text_WatchAds, WatchText(vehicles->GetVehicleWatchedVideos(v), v.totalRewardVideoAds));
}

// Changes the viewed truck without touching the selection.
void Screen_Garage::Button_LeftClicked() {
  if (auto* vehicles = VehiclesManager::Instance.Get(); vehicles && currentVehicle)
    CreateVehicle(vehicles->GetPreviousVehicle(*currentVehicle));
  ButtonFeedback::Press();
}

void Screen_Garage::Button_RightClicked() {
  if (auto* vehicles = VehiclesManager::Instance.Get(); vehicles && currentVehicle)
    CreateVehicle(vehicles->GetNextVehicle(*currentVehicle));
  ButtonFeedback::Press();
}

void Screen_Garage::Button_BuyVehicleClicked() {
  VehiclesManager* vehicles = VehiclesManager::Instance.Get();
  if (vehicles && currentVehicle && !vehicles->IsVehicleUnlocked(*currentVehicle)) {
    // The coins and the truck in one commit: a failed save takes no coins and gives no truck.
    SaveTransaction save(GetWorld());
    // With too few coins the spend is refused and nothing else in this block runs.
    if (AppDataManager::TrySpendCOINS(GetWorld(), currentVehicle->vehiclePrice)) {
      vehicles->UnlockVehicle(*currentVehicle);
      save.Commit();
      // Runs whatever Commit returned, so the buttons show the ownership the manager reports after
      // it.
      CreateVehicle(currentVehicle);
    }
  }
  ButtonFeedback::Press();
}

void Screen_Garage::Button_WatchVideoAds() {
  auto* ads = ZorAdsManager::Instance.Get();
  if (!ads) return;
  // The reward may run after this screen has gone, so the callback holds a Ref and looks the
  // garage up again instead of capturing this.
  Ref<Screen_Garage> self(*this);
  ads->ShowVideoAd([self] {
    Screen_Garage* garage = self.Get();
    VehiclesManager* vehicles = VehiclesManager::Instance.Get();
    if (!garage || !vehicles || !garage->currentVehicle) return;
    const VehicleRef vehicle = garage->currentVehicle;
    // The count and the unlock it earns in one commit.
    SaveTransaction save(garage->GetWorld());
    const int watched = vehicles->GetVehicleWatchedVideos(*vehicle) + 1;
    vehicles->SetVehicleWatchedVideos(*vehicle, watched);
    // With 3 videos needed and 2 already counted, this one makes 3 and unlocks the truck.
    if (watched >= vehicle->totalRewardVideoAds) vehicles->UnlockVehicle(*vehicle);
    // After a failed save the label keeps its old count.
    if (!save.Commit()) return;
    // Buttons change just when the truck is unlocked; before that, updating the count below is
    // enough.
    if (watched >= vehicle->totalRewardVideoAds) garage->CreateVehicle(vehicle);
    SetText(garage->text_WatchAds, WatchText(watched, vehicle->totalRewardVideoAds));
  });
}

void Screen_Garage::Button_SelectClicked() {
  if (auto* vehicles = VehiclesManager::Instance.Get(); vehicles && currentVehicle)
    if (vehicles->SetCurrentSelectedVehicle(*currentVehicle)) SetVehicleOnUI();
  ButtonFeedback::Press();
}

// Going on also selects the viewed truck, so an owned truck need not be selected first.
// SetVehicleOnUI shows this button for owned trucks only.
void Screen_Garage::Button_NextClicked() {
  if (auto* vehicles = VehiclesManager::Instance.Get(); vehicles && currentVehicle)
    vehicles->SetCurrentSelectedVehicle(*currentVehicle);
  ButtonFeedback::Press();
  if (auto* gui = GUIManager::Instance.Get()) gui->OpenScreenExplicitly(ZorScreenName::ModeSelect);
}

void Screen_Garage::OnFrame() {
  const Input& in = GetWorld().input;
  GUIManager* gui = GUIManager::Instance.Get();
  // The arrow keys must not change the truck behind an open question, or the answer could apply to
  // a different one.
  const bool onTop = gui && gui->CURRENTSCREENNAME() == ZorScreenName::Garage && !ConfirmPopUp::IsAsking();
  if (onTop && in.GetKeyDown(Key::Left)) Button_LeftClicked();
  else if (onTop && in.GetKeyDown(Key::Right)) Button_RightClicked();
  // Checked every frame, since coins and video readiness can change while the garage is open. Only
  // the opacity changes here; the press is still checked by its own handler.
  if (currentVehicle) LookAvailable(buyButton, AppDataManager::COINS(GetWorld()) >= currentVehicle->vehiclePrice);
  auto* ads = ZorAdsManager::Instance.Get();
  LookAvailable(button_WatchVideo, ads && ads->IsVideoAdAvailable());
}

}  // namespace rr
