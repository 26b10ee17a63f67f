// The truck catalogue: the trucks in garage order, which the player owns, the rewarded videos
// watched towards each, and the truck selected for driving. Ownership and the selection are kept
// by position in the list, the watched videos by the truck's name.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/VehicleList.h"

namespace rr {

class VehiclesManager : public Component {
 public:
  static inline Ref<VehiclesManager> Instance;

  VehicleList vehicleList;
  // The vehicle index most recently looked up or browsed to.
  int currentVehicleNumber = 0;

  // Position in vehicleList (-1 when absent); also stored in currentVehicleNumber.
  int GetCurrentVehicleIndex(const Vehicle& vehicle);
  // Marks the truck owned. A truck that is not in the list is left alone.
  void UnlockVehicle(const Vehicle& vehicle);
  // Only a stored value of exactly 1 counts; a truck not in the list is never owned.
  bool IsVehicleUnlocked(const Vehicle& vehicle) const;
  int GetVehicleWatchedVideos(const Vehicle& vehicle) const;
  void SetVehicleWatchedVideos(const Vehicle& vehicle, int amount);
  // The selected truck; a stored index outside the list, or of a truck not owned, gives the first
  // owned truck; none for an empty list.
  VehicleRef GetCurrentSelectedVehicle() const;
  // The same, for the level that spawns it: a selection it had to replace is stored replaced.
  VehicleRef TakeSelectedVehicle();
  // Stores the truck's position and returns true. A truck the player does not own, or one not in
  // the list, leaves the selection as it was (false): a level never spawns a truck not owned.
  bool SetCurrentSelectedVehicle(const Vehicle& vehicle);
  // Browsing with wrap-around; both update currentVehicleNumber. None for an empty list.
  VehicleRef GetPreviousVehicle(const Vehicle& vehicle);
  VehicleRef GetNextVehicle(const Vehicle& vehicle);

  // First instance registers, a duplicate destroys its object; the first truck is always owned;
  // survives scene loads.
  void OnCreate() override;
};

}  // namespace rr
