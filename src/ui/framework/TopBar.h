// The bar above the menu and result screens. The driving HUDs hide it while a level is driven and
// bring it back when they are covered. One per scene that has screens.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class TopBar : public Component {
 public:
  static inline Ref<TopBar> Instance;

  // Show or hide the bar's own object.
  void Show();
  void Hide();

  // The first bar registers; a later duplicate destroys its own object.
  void OnCreate() override;
};

}  // namespace rr
