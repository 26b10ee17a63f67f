/*
 * Turns each SDK callback into a closure on the main thread's queue. The callbacks all go through
 * Forward, which posts the call together with a weak reference to the real listener, so nothing
 * reaches that listener on the SDK's thread.
 */
#include "platform/ads_sdk/MainThreadListener.h"

namespace rr {

template <class F>
void MainThreadListener::Forward(F call) {
  // An owned listener lives until its queued answers are delivered, even when the SDK has let go.
  queue->Post([t = target, keep = owned, call = std::move(call)] {
    // Looked up at delivery, not when posted: if the listener has died in between, the answer is
    // dropped.
    if (auto listener = t.lock()) call(*listener);
  });
}

void MainThreadListener::OnInitializationComplete() {
  Forward([](AdsSdkListener& l) { l.OnInitializationComplete(); });
}
void MainThreadListener::OnInitializationFailed(AdsInitializationError error, const std::string& message) {
  // Captured by value, since the SDK's string reference may be gone by the time the queue is
  // delivered.
  Forward([=](AdsSdkListener& l) { l.OnInitializationFailed(error, message); });
}
void MainThreadListener::OnAdLoaded(const std::string& placement) {
  Forward([=](AdsSdkListener& l) { l.OnAdLoaded(placement); });
}
void MainThreadListener::OnAdFailedToLoad(const std::string& placement, AdsLoadError error, const std::string& message) {
  Forward([=](AdsSdkListener& l) { l.OnAdFailedToLoad(placement, error, message); });
}
void MainThreadListener::OnShowFailure(const std::string& placement, AdsShowError error, const std::string& message) {
  Forward([=](AdsSdkListener& l) { l.OnShowFailure(placement, error, message); });
}
void MainThreadListener::OnShowStart(const std::string& placement) {
  Forward([=](AdsSdkListener& l) { l.OnShowStart(placement); });
}
void MainThreadListener::OnShowClick(const std::string& placement) {
  Forward([=](AdsSdkListener& l) { l.OnShowClick(placement); });
}
void MainThreadListener::OnShowComplete(const std::string& placement, AdsShowCompletionState state) {
  Forward([=](AdsSdkListener& l) { l.OnShowComplete(placement, state); });
}

}  // namespace rr
