/*
 * Polls the bound action every frame and clicks the Button beside it, skipping the frame recorded
 * at activation so one press cannot act twice.
 */
#include "ui/framework/KeyShortcut.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace rr {

void KeyShortcut::OnActivate() { activatedFrame = static_cast<long long>(GetWorld().time.frameCount); }

void KeyShortcut::OnFrame() {
  if (static_cast<long long>(GetWorld().time.frameCount) == activatedFrame) return;
  if (!InputBindings::Pressed(GetWorld().input, action)) return;
  // A button that is not interactable ignores its shortcut too.
  if (auto* button = Object().GetComponent<Button>(); button && button->interactable) button->Click();
}

}  // namespace rr
