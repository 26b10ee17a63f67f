// Keyboard and gamepad focus on the menus: the arrow keys, the D-pad and the left stick (pushed
// past kStickPush, then let back to the middle for the next step) move a ring to the nearest
// button in that direction that a pointer could press now (live, interactable, not covered: so on
// the screen on top and its bars), and Press() clicks the ringed button through the same path a
// pointer's click takes. The ring is an outline drawn by the
// ShapeList on this component's object, which stretches over its canvas (it is created last, so
// it draws over every screen). A pointer press, or the screen on top changing, drops the focus.
// The first press on a screen rings its main action, when it has one a pointer could press; when
// the ringed button goes out of reach (hidden, or covered by a panel the screen opened over it)
// the ring moves to the main action.
#pragma once

#include <functional>
#include <set>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "ui/framework/ZorScreenName.h"

namespace rr {

class Button;

class FocusRing : public Component {
 public:
  // An object stretched over `canvas` holding the ring and its ShapeList, added as its last child.
  static FocusRing& Create(SceneObject& canvas);

  // The ringed button; nullptr when nothing has focus.
  Button* Focused() const;
  // Rings `button` (nullptr drops the focus).
  void Focus(Button* button);
  // Clicks the ringed button; false when nothing has focus, the button is out of reach or it did
  // not take the click.
  bool Press();
  // Whether a pointer could press `button` now: live, interactable and not covered at its centre.
  static bool Reachable(const Button& button);

  void OnFrame() override;

  // The current screen's main action, where the first press starts; unset, or answering nullptr,
  // the first press rings the button nearest the middle of the screen.
  std::function<Button*()> firstStop;
  // Screens on which the arrows, the D-pad and the stick do something else (they drive the truck
  // on the driving HUD): the ring stays off there.
  std::set<ZorScreenName> offOn;

  static constexpr float kStickPush = 0.6f;
  static constexpr float kStickRest = 0.3f;
  static constexpr float kRingMargin = 10.0f;
  static constexpr float kRingWidth = 6.0f;

 private:
  void Move(Vec2 direction);
  // Moves the ring to the main action when the ringed button went out of reach.
  void FollowMainAction();
  void Redraw();

  // The direction the stick is pushed, once it went past kStickPush; zero once it is back at rest.
  Vec2 stick{0.0f};
  Ref<SceneObject> focused;
  Ref<SceneObject> focusedScreen;
};

}  // namespace rr
