// Builds the daily reward pop-up in code under a canvas: a week of days with their coins in one
// opaque panel, CLAIM and Later, and the reward panel that covers it once a day is claimed. Its
// calendar sits beside the screen on the canvas, live while the screen is hidden.
#pragma once

#include <vector>

namespace rr {

class MenuKeys;
class SceneObject;
class Screen_DailyReward;

class DailyRewardLayout {
 public:
  static Screen_DailyReward& Build(SceneObject& canvas, const std::vector<int>& dayCoins, MenuKeys& keys);
};

}  // namespace rr
