// Rewarded videos for the in-level screens.
#include "ui/screens/RewardedVideo.h"

namespace rr {

// Until the ads manager is part of the game, no video is ever ready.
bool RewardedVideo::IsAvailable() { return false; }

void RewardedVideo::Show(std::function<void()> onCompleted) { (void)onCompleted; }

}  // namespace rr
