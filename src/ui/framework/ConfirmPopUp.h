// The question a purchase pressed from the keyboard or a gamepad asks first ("Buy ... for 1,000
// coins?"): a centred panel over a dark scrim with NO, ringed at once, and YES. Yes presses the
// asking button as a tap would; No, Escape or B, or the screen on top changing, close it without
// pressing; so does any change of what the press would buy (the question is asked again then).
// It is not a screen of the screen manager: the screen below stays current. One per scene.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rr {

class Button;
class FocusRing;
class Text;

class ConfirmPopUp : public Component {
 public:
  static inline Ref<ConfirmPopUp> Instance;
  // Whether a question is up: the keys of the screen below (the garage's arrows) wait meanwhile.
  static bool IsAsking();

  // Builds the pop-up, hidden, as the last child of `canvas` so it draws over the screens and bars.
  static ConfirmPopUp& Create(SceneObject& canvas);

  // Shows `question` about pressing `button`; `ring`, when given, is moved onto No.
  void Ask(const std::string& question, Button& button, FocusRing* ring);
  // Closes it; a yes presses the asking button. The ring goes back to that button if it still can.
  void Answer(bool yes);
  bool IsOpen() const;

  void OnCreate() override;
  void OnFrame() override;

  Ref<Text> text_question;
  Ref<Button> button_yes;
  Ref<Button> button_no;

 private:
  Ref<Button> asking;
  Ref<FocusRing> ring;
  Ref<SceneObject> askedOver;
  std::string asked;
  void Close();
};

}  // namespace rr
