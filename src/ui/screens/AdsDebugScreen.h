// A developer's view of the rewarded videos (--dev, Tab shows and hides it): the networks with
// their state, the ready queue, the retry wait, the rewards paid and the SDK's counts, with a
// watch button and a request button.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class Text;
class World;

class AdsDebugScreen : public Component {
 public:
  static inline Ref<AdsDebugScreen> Instance;
  // Builds the screen's object ("AdsDebug"), hidden.
  static AdsDebugScreen& Build(World& world);

  void Toggle();
  bool IsShown() const;
  void Button_WatchClicked();
  void Button_RequestClicked();
  // Rewards paid through the watch button.
  int DebugRewards() const { return debugRewards; }
  // The state as text, as the screen shows it.
  std::string Describe() const;

  void OnCreate() override;
  void OnFrame() override;

  Ref<SceneObject> panel;
  Ref<Text> text_state;

 private:
  int debugRewards = 0;
};

}  // namespace rr
