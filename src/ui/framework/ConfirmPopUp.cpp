/*
 * Holds one pending question at a time. Ask records the button, the text and the screen on top,
 * then activates the object; OnFrame compares those records with the present state and closes the
 * pop-up when they differ. Answer closes it before clicking the recorded button. Being open is
 * simply the object being active, so no separate flag has to be kept in step.
 */
#include "ui/framework/ConfirmPopUp.h"

#include "platform/core/InstanceClaim.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/FocusRing.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/PressConfirm.h"
#include "ui/framework/UiFactory.h"

namespace rr {

using F = UiFactory;

ConfirmPopUp& ConfirmPopUp::Create(SceneObject& canvas) {
  SceneObject& o = F::Fill(canvas, "ConfirmPopUp");
  auto& popUp = o.AddComponent<ConfirmPopUp>();
  // The scrim takes the pointer: only the pop-up's own buttons can be pressed while it is up.
  F::Fill(o, "Scrim").AddComponent<Image>(Color{0, 0, 0, 0.5f}, "");
  SceneObject& panel = F::Node(o, "Panel", {0.5f, 0.5f}, {0, 0}, {1040, 440});
  F::Panel(panel, Color::Rgb(Palette::kPanel, 0.97f));
  popUp.text_question =
      F::Caption(panel, "Question", {0.5f, 0.0f}, {0, 40}, {960, 180}, "", 44, TextAlign::Center, true);
  Button& no = F::LabelledButton(panel, "No", {0.0f, 1.0f}, {40, -40}, {380, 150}, Color::Rgb(Palette::kSecondary),
                                 "ui/close", "NO", 56);
  no.AddListener(F::Call(popUp, &ConfirmPopUp::Answer, false));
  popUp.button_no = no;
  Button& yes = F::LabelledButton(panel, "Yes", {1.0f, 1.0f}, {-40, -40}, {380, 150}, Color::Rgb(Palette::kGo),
                                  "ui/coin", "YES", 56);
  yes.AddListener(F::Call(popUp, &ConfirmPopUp::Answer, true));
  popUp.button_yes = yes;
  o.SetActive(false);
  return popUp;
}

void ConfirmPopUp::OnCreate() { ClaimInstance(Instance, *this); }

bool ConfirmPopUp::IsAsking() {
  const ConfirmPopUp* c = Instance.Get();
  return c && c->IsOpen();
}

void ConfirmPopUp::Ask(const std::string& question, Button& button, FocusRing* focusRing) {
  if (auto* t = text_question.Get()) t->text = question;
  asked = question;
  asking.Reset(&button);
  ring.Reset(focusRing);
  const GUIManager* gui = GUIManager::Instance.Get();
  // Stays null without a manager or with an empty stack; OnFrame then also reads null, so the two
  // still match.
  askedOver.Reset(gui ? gui->CURRENTPANEL() : nullptr);
  Object().SetActive(true);
  // Starting on No means a second confirm press in a row declines instead of buying.
  if (FocusRing* r = ring.Get()) r->Focus(button_no.Get());
  ButtonFeedback::Press();
}

void ConfirmPopUp::Answer(bool yes) {
  if (!IsOpen()) return;
  // Read before Close, which empties `asking`.
  Button* button = asking.Get();
  // The scrim has to be gone before Reachable runs below, since a covered button counts as out of
  // reach.
  Close();
  if (!button) return;
  if (yes) {
    button->Click();
  } else {
    ButtonFeedback::Press();
  }
  if (FocusRing* r = ring.Get()) r->Focus(FocusRing::Reachable(*button) ? button : nullptr);
}

bool ConfirmPopUp::IsOpen() const { return !IsDestroyed() && Object().ActiveInHierarchy(); }

void ConfirmPopUp::OnFrame() {
  // The question belongs to the screen it was asked on.
  const GUIManager* gui = GUIManager::Instance.Get();
  SceneObject* now = gui && !gui->NavPanel().empty() ? gui->CURRENTPANEL() : nullptr;
  const Button* button = asking.Get();
  const PressConfirm* purchase = button ? button->Object().GetComponent<PressConfirm>() : nullptr;
  // A price moving from 1,000 to 1,200 changes the PressConfirm text, so a yes can't accept terms
  // the player never saw.
  if (IsOpen() && (now != askedOver.Get() || !button || !button->IsLive() || !purchase || purchase->Question() != asked))
    Close();
}

// Leaves `ring` set because Answer still uses it afterwards. When OnFrame closes the pop-up,
// FocusRing itself finds No out of reach and lets go of it.
void ConfirmPopUp::Close() {
  Object().SetActive(false);
  asking.Reset();
  asked.clear();
}

}  // namespace rr
