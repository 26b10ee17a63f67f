// The bar below the menu screens: settings and more games. The driving HUDs hide it while a level
// is driven and bring it back when they are covered. One per scene that has screens.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class BottomBar : public Component {
 public:
  static inline Ref<BottomBar> Instance;

  // The publisher whose games the more-games button searches the store for, and the search link.
  std::string publisherName;
  std::string publisherSearchUrlPrefix = "market://search?q=pub:";

  // Show or hide the bar's own object.
  void Show();
  void Hide();

  void Button_SettingsClicked();
  // Opens the store's search for the publisher's games (the name query-encoded).
  void Button_MoreGameClicked();

  // The first bar registers; a later duplicate destroys its own object.
  void OnCreate() override;
};

}  // namespace rr
