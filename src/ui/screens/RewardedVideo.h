// The screens' one way to a rewarded video (double coins, revive): through the ads manager, with
// the reward run only after a video watched to the end. No video ready: nothing happens and the
// ads manager asks for a new one.
#pragma once

#include <functional>

namespace rr {

class RewardedVideo {
 public:
  static bool IsAvailable();
  static void Show(std::function<void()> onCompleted);
};

}  // namespace rr
