// The menu's home page: play, the cross-promotion link, quit, and (developer builds only) a
// button that adds coins.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace rr {

class Screen_Main : public Component {
 public:
  std::string text_Title = "Home";
  // The store page of the promoted app: prefix + identifier.
  std::string storePageUrlPrefix = "market://details?id=";
  std::string promotedAppIdentifier;

  // Shown: no back button, the title, normal game speed, audio running.
  void OnActivate() override;
  void OnDeactivate() override;

  // The garage, or the mode select while the scene has no garage.
  void Button_PlayClicked();
  void Button_CrossPromoClicked();
  void Button_DummyAddCoins();
  void ExitButtonClick();
};

}  // namespace rr
