// The device as a service, advanced once a frame after the frame's logic.
#include "platform/audio/AudioService.h"

#include "platform/core/World.h"

namespace rr {

void AudioService::Install(World& world, std::shared_ptr<AudioDevice> device) {
  std::weak_ptr<AudioDevice> weak = device;
  world.SetService<AudioDevice>(std::move(device));
  World* w = &world;
  // Weak: a device replaced later is neither kept alive nor advanced by this hook.
  world.AddFrameHook(FrameStage::Render, [w, weak] {
    if (auto d = weak.lock()) d->Update(w->time.realDeltaTime);
  });
}

}  // namespace rr
