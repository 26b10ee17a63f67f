// The global pause lives on the world's audio device.
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/World.h"

namespace rr {

void AudioListener::SetPaused(World& world, bool paused) {
  if (auto* device = world.GetService<AudioDevice>()) device->SetPaused(paused);
}

bool AudioListener::IsPaused(const World& world) {
  auto* device = world.GetService<AudioDevice>();
  return device && device->IsPaused();
}

}  // namespace rr
