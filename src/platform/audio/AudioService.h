// Installs an audio device as the world's AudioDevice service and feeds it each frame's real time.
#pragma once

#include <memory>

#include "platform/audio/AudioDevice.h"

namespace rr {

class World;

class AudioService {
 public:
  // Registered under AudioDevice, so GetService<AudioDevice>() finds it whatever its class.
  static void Install(World& world, std::shared_ptr<AudioDevice> device);
};

}  // namespace rr
