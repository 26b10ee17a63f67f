// The rating pop-up: the player lights one to five stars; Submit with more than three leads to
// the game's store page, anything else just closes it. Neither sound nor haptic.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace rr {

class Screen_RatingPopUp : public Component {
 public:
  // Leftmost first.
  std::vector<Ref<Image>> stars;
  std::string starEmpty = "ui/star";
  std::string starFull = "ui/star";
  Color colorEmpty{1.0f, 1.0f, 1.0f, 0.25f};
  Color colorFull{1.0f, 0.70f, 0.0f, 1.0f};
  // The stars tapped in this showing; 0 until one is.
  int starsGiven = 0;
  std::string bundleID;
  // The store page address the identifier is appended to (percent-encoded).
  std::string storePageUrlPrefix = "market://details?id=";

  // Prepares a showing: every star unlit and none given.
  void Show(const std::string& pbundleID);
  void Clear();
  void Button_StarClicked(int starNumber);
  void Button_NotNowClicked();
  void Button_SubmitClicked();
};

}  // namespace rr
