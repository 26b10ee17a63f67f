// The ad player: a shown promo as a full-screen overlay over whatever screen asked for it, with
// the promo's animation, a countdown, a skip control (the way out: no reward) and, once the promo
// has run to its end, a close control that completes it. While it plays the game's time scale is
// 0, the music and sounds hold, and no input reaches the screens underneath (the overlay's canvas
// is on top and takes every pointer; keys are held back from the rest of the game). The promo
// runs in real time, so it plays the same headless on the manual clock.
//
// Escape skips (or closes once ended), Enter closes once ended.
#pragma once

#include <functional>
#include <vector>

#include "platform/ads_sdk/AdPresenter.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"

namespace rr {

class Button;
class Image;
class Text;
class World;

class AdPlayerOverlay : public Component, public AdPresenter {
 public:
  static inline Ref<AdPlayerOverlay> Instance;
  static constexpr int kSortOrder = 1000;

  // Builds the player's object ("AdPlayer", its canvas hidden) and returns its component.
  static AdPlayerOverlay& Build(World& world);

  bool Present(const HousePromo& promo, std::function<void(AdsShowCompletionState)> onEnd) override;
  // Skip forfeits the reward; close is there only after the end.
  void Button_SkipClicked();
  void Button_CloseClicked();

  bool IsPlaying() const { return playing; }
  bool HasEnded() const { return ended; }
  const HousePromo& Promo() const { return promo; }
  double Elapsed() const { return elapsed; }
  int SecondsLeft() const;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  // Built by Build.
  Ref<SceneObject> screen;
  Ref<Image> image_background, image_truck, image_progress, image_levelIcon;
  Ref<Text> text_title, text_caption, text_countdown;
  Ref<SceneObject> truckScene, levelScene;
  std::vector<Ref<SceneObject>> roadDashes;
  std::vector<Ref<Image>> routePoints;
  Ref<Button> button_skip, button_close;

 private:
  void Finish(AdsShowCompletionState state);
  void Animate();
  void HoldInput();
  void HoldTimeScale();

  HousePromo promo;
  std::function<void(AdsShowCompletionState)> onEnd;
  bool playing = false;
  bool ended = false;
  double elapsed = 0.0;
  float savedTimeScale = 1.0f;
  bool savedAudioPause = false;
  Input heldInput;
  int inputHook = 0;
  int timeScaleHook = 0;
};

}  // namespace rr
