// Truck ownership, watched videos and the selected truck.
#include "progress/VehiclesManager.h"

#include "platform/core/InstanceClaim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStore.h"

namespace rr {

int VehiclesManager::GetCurrentVehicleIndex(const Vehicle& vehicle) {
  currentVehicleNumber = vehicleList.IndexOf(&vehicle);
  return currentVehicleNumber;
}

void VehiclesManager::UnlockVehicle(const Vehicle& vehicle) {
  const int index = GetCurrentVehicleIndex(vehicle);
  if (index < 0) return;
  SaveStore::SetInt(GetWorld(), SaveKeys::VehicleUnlocked(index), 1);
}

bool VehiclesManager::IsVehicleUnlocked(const Vehicle& vehicle) const {
  const int index = vehicleList.IndexOf(&vehicle);
  return index >= 0 && SaveStore::GetFlag(GetWorld(), SaveKeys::VehicleUnlocked(index));
}

int VehiclesManager::GetVehicleWatchedVideos(const Vehicle& vehicle) const {
  return SaveStore::GetInt(GetWorld(), SaveKeys::VehicleWatchedVideos(vehicle.vehicleName), 0);
}

void VehiclesManager::SetVehicleWatchedVideos(const Vehicle& vehicle, int amount) {
  SaveStore::SetInt(GetWorld(), SaveKeys::VehicleWatchedVideos(vehicle.vehicleName), amount);
}

VehicleRef VehiclesManager::GetCurrentSelectedVehicle() const {
  const int index = SaveStore::GetInt(GetWorld(), SaveKeys::currentSelectedVehicle, 0);
  // A stored index outside the list (the list was shortened) or of a truck the player does not own
  // (an old or edited save) gives the first owned truck: the first of the list always is.
  if (auto vehicle = vehicleList.At(index); vehicle && IsVehicleUnlocked(*vehicle)) return vehicle;
  for (int i = 0; i < vehicleList.Count(); ++i)
    if (auto vehicle = vehicleList.At(i); IsVehicleUnlocked(*vehicle)) return vehicle;
  return vehicleList.At(0);
}

VehicleRef VehiclesManager::TakeSelectedVehicle() {
  VehicleRef vehicle = GetCurrentSelectedVehicle();
  const int index = vehicle ? vehicleList.IndexOf(vehicle.get()) : -1;
  if (index >= 0 && SaveStore::GetInt(GetWorld(), SaveKeys::currentSelectedVehicle, 0) != index)
    SaveStore::SetInt(GetWorld(), SaveKeys::currentSelectedVehicle, index);
  return vehicle;
}

bool VehiclesManager::SetCurrentSelectedVehicle(const Vehicle& vehicle) {
  const int index = vehicleList.IndexOf(&vehicle);
  if (index < 0 || !IsVehicleUnlocked(vehicle)) return false;
  SaveStore::SetInt(GetWorld(), SaveKeys::currentSelectedVehicle, index);
  return true;
}

VehicleRef VehiclesManager::GetPreviousVehicle(const Vehicle& vehicle) {
  int i = vehicleList.IndexOf(&vehicle) - 1;
  if (i < 0) i = vehicleList.Count() - 1;
  currentVehicleNumber = i;
  return vehicleList.At(i);
}

VehicleRef VehiclesManager::GetNextVehicle(const Vehicle& vehicle) {
  int i = vehicleList.IndexOf(&vehicle) + 1;
  if (i >= vehicleList.Count()) i = 0;
  currentVehicleNumber = i;
  return vehicleList.At(i);
}

void VehiclesManager::OnCreate() {
  // A duplicate goes on with the steps below; its object goes at the end of the frame.
  ClaimInstance(Instance, *this);
  if (auto first = vehicleList.At(0)) UnlockVehicle(*first);
  Object().SurviveSceneLoads();
}

}  // namespace rr
