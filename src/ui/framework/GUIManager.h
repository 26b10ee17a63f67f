// The screen manager of a scene: collects the scene's screens, keeps the navigation stack and
// shows exactly the screens the stack says are visible.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "ui/framework/ZorScreenName.h"

namespace rr {

class ZorScreen;

class GUIManager : public Component {
 public:
  // The manager of the scene now running; a manager destroyed with its scene reads as none, so the
  // next scene's manager takes over.
  static inline Ref<GUIManager> Instance;

  // Opens the screen of that name unless it is already on top or the stack is empty. This is how
  // code opens screens. Synchronous: CURRENTPANEL is the opened screen when it returns.
  void OpenScreenExplicitly(ZorScreenName name);
  // Pushes and shows a screen (the collected one of the same name). No check whether it is already
  // on the stack. Buttons in a scene may be bound to it.
  void OpenScreen(SceneObject& screen);
  // Pops and hides the current screen and shows the one below; nothing on an empty stack.
  void Back();
  void showCurrentPanel();
  void hideCurrentPanel();
  // Hides every screen on the stack, top first, then empties it.
  void clearStack();
  // Hides every collected screen and starts over with the scene's first screen.
  void StartGUI();

  // The top of the stack; nullptr when the stack is empty.
  SceneObject* CURRENTPANEL() const;
  // The name of the top of the stack; callers make sure the stack is not empty (Main otherwise).
  ZorScreenName CURRENTSCREENNAME() const;

  // Every collected screen, in collection order.
  const std::vector<Ref<SceneObject>>& Panels() const { return panels; }
  // The navigation stack, bottom first.
  const std::vector<Ref<SceneObject>>& NavPanel() const { return navPanel; }
  // The collected screen of that name, if any.
  SceneObject* FindPanel(ZorScreenName name) const;

  void OnCreate() override;
  void OnStart() override;

 private:
  static ZorScreen* ScreenOf(const SceneObject* object);
  void CollectPanels();

  std::vector<Ref<SceneObject>> panels;
  std::vector<Ref<SceneObject>> navPanel;
  bool registered = false;
};

}  // namespace rr
