// A line across the top of the screens that tells the player about saving: "Could not save: the
// disk is full" when a change could not be saved, and once, in the first scene with screens, that
// the save cannot be written. It shows for a few seconds of real time, over every screen. The
// screen manager puts one on its canvas.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "progress/Subscription.h"

namespace rr {

class SaveNoticeLine : public Component {
 public:
  float showSeconds = 4.0f;

  // Builds the line (hidden) as the last child of `canvas`, so it draws over the screens.
  static SaveNoticeLine& AddTo(SceneObject& canvas);
  void Show(const std::string& message);
  // What the line says while shown; empty while hidden.
  std::string Shown() const;

  void OnStart() override;

 private:
  TimedRoutine HideAfter(float seconds);

  Ref<Text> label;
  Subscription failures;
  RoutineHandle hiding;
};

}  // namespace rr
