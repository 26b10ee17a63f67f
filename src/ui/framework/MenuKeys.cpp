/*
 * Reads the menu keys and gamepad buttons once a frame and turns them into a press on the current
 * screen. OnFrame looks at the back keys first and at Enter or A second, and stops as soon as one
 * of them has done something. PrimaryButton picks the screen's main button both for Enter and for
 * the focus ring, which gets it through the callback set in OnStart. Presses made by Enter go
 * through Press, where a purchase is turned into a question.
 */
#include "ui/framework/MenuKeys.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/ConfirmPopUp.h"
#include "ui/framework/FocusRing.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/PressConfirm.h"

namespace rr {

Button* MenuKeys::PrimaryButton() const {
  GUIManager* gui = GUIManager::Instance.Get();
  if (!gui || gui->NavPanel().empty()) return nullptr;
  if (auto stand = standIns.find(gui->CURRENTSCREENNAME()); stand != standIns.end())
    for (const Ref<Button>& b : stand->second)
      if (Button* button = b.Get(); button && button->IsLive()) return button;
  auto it = primaryButtons.find(gui->CURRENTSCREENNAME());
  return it == primaryButtons.end() ? nullptr : it->second.Get();
}

void MenuKeys::OnStart() {
  // The ring keeps this callback, so it holds a Ref and yields nullptr once this component is
  // gone.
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
  ConfirmPopUp* asking = confirm.Get();
  // A closed pop-up counts as no question, so Escape goes on to the back button.
  if (asking && !asking->IsOpen()) asking = nullptr;
  if (in.GetKeyDown(Key::Escape) || in.GetButtonDown(GamepadButton::B)) {
    if (asking) {
      asking->Answer(false);
      return;
    }
    if (auto it = backButtons.find(gui->CURRENTSCREENNAME()); it != backButtons.end()) {
      // A listed back button that refuses the click does not lead to gui->Back(); only a screen
      // without an entry does.
      if (Button* b = it->second.Get(); b && b->Click()) return;
    } else if (backFromAnyScreen && gui->NavPanel().size() > 1) {
      gui->Back();
      ButtonFeedback::Press();
      return;
    }
  }
  if (in.GetKeyDown(Key::Enter) || in.GetButtonDown(GamepadButton::A)) {
    FocusRing* r = ring.Get();
    if (Button* b = r ? r->Focused() : nullptr; b && FocusRing::Reachable(*b)) {
      Press(*b);
      return;
    }
    // While a question is up only its own buttons answer.
    if (Button* b = PrimaryButton(); b && !asking) Press(*b);
  }
}

void MenuKeys::Press(Button& button) {
  const PressConfirm* purchase = button.Object().GetComponent<PressConfirm>();
  const std::string question = purchase ? purchase->Question() : std::string();
  // A button that cannot be pressed now skips the question and goes straight to Click.
  if (ConfirmPopUp* c = confirm.Get(); c && !question.empty() && button.IsLive() && button.interactable) {
    c->Ask(question, button, ring.Get());
    return;
  }
  button.Click();
}

}  // namespace rr
