/*
 * Registers a full set of services in a world without needing a window, sound or a haptic device.
 */
#include "platform/PlatformSetup.h"

#include "platform/application/Application.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/World.h"
#include "platform/haptics/LogHapticDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/StoreService.h"
#include "platform/tween/TweenRunner.h"

namespace rr {

void PlatformSetup::InstallHeadless(World& world, std::shared_ptr<KeyValueStore> store) {
  // Covers an explicit null as well as the default argument, so the store service gets a real
  // store.
  if (!store) store = std::make_shared<MemoryKeyValueStore>();
  StoreService::Install(world, std::move(store));
  TweenRunner::Install(world);
  PhysicsWorld::Install(world);
  AudioService::Install(world, std::make_shared<NullAudioDevice>());
  // Registered under the interface type, the one that lookups must ask for.
  world.SetService<HapticDevice>(std::make_shared<LogHapticDevice>(world.log));
  // The application gets a plain pointer, so it does not keep its world alive.
  world.SetService<Application>(std::make_shared<Application>(&world));
}

}  // namespace rr
