#include "platform/ads_sdk/AdsSdk.h"

#include "platform/core/World.h"

namespace rr {

namespace {
// World services are kept by type; the holder keeps the SDK's own shared pointer reachable.
struct InstalledSdk {
  std::shared_ptr<AdsSdk> sdk;
};
}  // namespace

void AdsSdk::Install(World& world, std::shared_ptr<AdsSdk> sdk) {
  world.SetService<InstalledSdk>(std::make_shared<InstalledSdk>(InstalledSdk{std::move(sdk)}));
}

std::shared_ptr<AdsSdk> AdsSdk::Installed(const World& world) {
  const auto* holder = world.GetService<InstalledSdk>();
  return holder ? holder->sdk : nullptr;
}

}  // namespace rr
