/*
 * Creation launches a routine that looks the manager up once; if none is registered then, no
 * network starts.
 */
#include "ads/AttPermissionRequest.h"

#include "ads/ZorAdsManager.h"

namespace rr {

void AttPermissionRequest::OnCreate() { StartRoutine(InitializeAdNetworks()); }

TimedRoutine AttPermissionRequest::InitializeAdNetworks() {
  if (auto* ads = ZorAdsManager::Instance.Get()) ads->StartAdNetwork();
  co_await WaitNextFrame();
}

}  // namespace rr
