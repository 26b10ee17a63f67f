/*
 * Keeps the selected gear, the truck's gear and the two buttons in step: Select pushes a choice
 * out to truck and buttons, while OnFrame takes in a gear changed elsewhere.
 */
#include "platform/vehicle/GearToggle.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rr {

CarController* GearToggle::Car() {
  if (auto* c = car.Get()) return c;
  return GetWorld().FindComponent<CarController>();
}

void GearToggle::Select(Gear gear) {
  selected = gear;
  if (auto* c = Car()) c->SetGear(gear);
  // The button shown is the one that leads to the other gear.
  if (auto* up = gearUpButton.Get()) up->SetActive(gear == Gear::Reverse);
  if (auto* down = gearDownButton.Get()) down->SetActive(gear == Gear::Forward);
}

void GearToggle::Toggle() { Select(selected == Gear::Forward ? Gear::Reverse : Gear::Forward); }

void GearToggle::OnFrame() {
  // Searches again each frame while neither reference is set, so a truck that appears later is
  // still picked up.
  if (!car && !found) found = GetWorld().FindComponent<CarController>();
  const CarController* c = car ? car.Get() : found.Get();
  if (!c || c->GetGear() == selected) return;
  selected = c->GetGear();
  // Called directly to redraw the buttons; the truck already has this gear.
  OnActivate();
}

void GearToggle::OnActivate() {
  if (auto* up = gearUpButton.Get()) up->SetActive(selected == Gear::Reverse);
  if (auto* down = gearDownButton.Get()) down->SetActive(selected == Gear::Forward);
}

}  // namespace rr
