// What the player sees while driving: the level label, the time left (blinking in the last
// seconds), the pause and horn buttons. Shown after the start countdown, hidden under the pause,
// fail, revive and win screens.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace rr {

class AudioSource;
class Text;

class Screen_GameplayHUD : public Component {
 public:
  // The HUD of the running gameplay scene; a HUD destroyed with its scene reads as none.
  static inline Ref<Screen_GameplayHUD> Instance;

  Ref<Text> text_levelNumber;
  // Blinks during the timer alert; its object carries the alert's audio source.
  Ref<Text> text_levelTimer;
  AudioClipRef hornSoudClip;
  // The HUD's own source the horn plays on.
  Ref<AudioSource> audioSource;

  // Shown while the level controller offers to put a stuck rig back on the road.
  Ref<SceneObject> backOnRoadPrompt;

  Color timerColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color alertColor{1.0f, 0.0f, 0.0f, 1.0f};

  // Pauses the run, opens the pause screen and freezes the truck.
  void Button_PauseClicked();
  // The window lost focus or the app went to the background: a running level pauses as through
  // the pause button; during the countdown, on another screen or after the run ended, nothing.
  static void PauseForLostFocus();
  // The horn, once, on the HUD's own source, if sound is enabled.
  void Button_HornClicked();
  // Puts the rig back on the road behind the next point, for a little time.
  void Button_BackOnTheRoadClicked();
  // Starts one more blink loop of the timer text (none while the HUD is hidden).
  void StartTimerAlert();
  // Stops the alert sound on the timer text and ends every blink loop; the text is white again.
  void StopTimerAlert();
  // Blink loops running now.
  int RunningAlerts() const;

  void OnActivate() override;
  void OnDeactivate() override;
  // Keyboard: H sounds the horn, P or Escape pauses. Shows the back-on-the-road offer.
  void OnFrame() override;

 private:
  TimedRoutine PrintTimer();
  TimedRoutine TimeAlert_Delay();
  void ShowLevelLabel();
  void ApplyDragHint();

  std::vector<RoutineHandle> alertLoops;
};

}  // namespace rr
