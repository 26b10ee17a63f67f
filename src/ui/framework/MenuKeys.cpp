#include "ui/framework/MenuKeys.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/FocusRing.h"
#include "ui/framework/GUIManager.h"

namespace rr {

Button* MenuKeys::PrimaryButton() const {
  GUIManager* gui = GUIManager::Instance.Get();
  if (!gui || gui->NavPanel().empty()) return nullptr;
  auto it = primaryButtons.find(gui->CURRENTSCREENNAME());
  return it == primaryButtons.end() ? nullptr : it->second.Get();
}

void MenuKeys::OnStart() {
  if (FocusRing* r = ring.Get())
    r->firstStop = [self = Ref<MenuKeys>(*this)] {
      const MenuKeys* keys = self.Get();
      return keys ? keys->PrimaryButton() : nullptr;
    };
}

void MenuKeys::OnFrame() {
  GUIManager* gui = GUIManager::Instance.Get();
  if (!gui || gui->NavPanel().empty()) return;
  const Input& in = GetWorld().input;
  if (in.GetKeyDown(Key::Escape) || in.GetButtonDown(GamepadButton::B)) {
    if (auto it = backButtons.find(gui->CURRENTSCREENNAME()); it != backButtons.end()) {
      if (Button* b = it->second.Get(); b && b->Click()) return;
    } else if (backFromAnyScreen && gui->NavPanel().size() > 1) {
      gui->Back();
      ButtonFeedback::Press();
      return;
    }
  }
  if (in.GetKeyDown(Key::Enter) || in.GetButtonDown(GamepadButton::A)) {
    if (FocusRing* r = ring.Get(); r && r->Press()) return;
    if (Button* b = PrimaryButton()) b->Click();
  }
}

}  // namespace rr
