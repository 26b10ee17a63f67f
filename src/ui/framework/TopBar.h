// The bar above the menu and result screens. The driving HUDs hide it while a level is driven and
// bring it back when they are covered. One per scene that has screens.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace rr {

class TopBar : public Component {
 public:
  static inline Ref<TopBar> Instance;

  // Each screen writes its own title here when it is shown.
  Ref<Text> text_topBarTitle;
  Ref<SceneObject> buttonBack;

  // Show or hide the bar's own object.
  void Show();
  void Hide();
  void SetTitle(const std::string& title);
  // Hides the back button, with a medium haptic.
  void HideButtonBack();

  // The first bar registers; a later duplicate destroys its own object.
  void OnCreate() override;
};

}  // namespace rr
