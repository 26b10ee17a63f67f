// The tags and well-known object names the game's rules look for, spelled once. The loaders give
// them, the run components, the autopilot, the screens and the drive protocol find by them.
#pragma once

namespace rr {

namespace GameTags {
// The drivable truck's root.
inline constexpr const char* Player = "Player";
// The truck's and trailers' solid boxes (what a coin or a zone meets).
inline constexpr const char* Vehicle = "Vehicle";
// The truck's visible body, dipped by the air brake.
inline constexpr const char* CarBody = "CarBody";
inline constexpr const char* Hurdle = "Hurdle";
inline constexpr const char* Coin = "Coin";
// Zones: the loaders' coupling zones come from a level's "loaders", the others from its "zones".
inline constexpr const char* LoaderTrigger = "LoaderTrigger";
inline constexpr const char* Finish = "Finish";
inline constexpr const char* Fail = "Fail";
inline constexpr const char* Load = "Load";
inline constexpr const char* Fuel = "Fuel";
inline constexpr const char* FuelTank = "FuelTank";
}  // namespace GameTags

namespace ChildNames {
// Under the truck: every sound source of the truck, switched off while a screen covers the run.
inline constexpr const char* AllAudioSources = "All Audio Sources";
inline constexpr const char* Engine = "Engine";
inline constexpr const char* Body = "Body";
inline constexpr const char* BodyCollider = "Body Collider";
inline constexpr const char* ParkingSensor = "Parking Sensor";
inline constexpr const char* FuelRig = "Fuel Rig";
// Under a level's root.
inline constexpr const char* VehicleSpawner = "VehicleSpawner";
inline constexpr const char* FinishCameraPose = "FinishCameraPose";
inline constexpr const char* PickPoint = "PickPoint";
inline constexpr const char* LoadedObject = "LoadedObject";
inline constexpr const char* CutSceneTimeline = "CutSceneTimeline";
}  // namespace ChildNames

}  // namespace rr
