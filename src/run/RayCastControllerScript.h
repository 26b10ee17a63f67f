// The parking controller: looks straight down from the truck and, while the truck stands over a
// tagged zone pointing the zone's way (within 20 degrees), fills the on-screen parking bar one
// step a frame; a full bar performs the zone's action (couple the trailer, take on cargo, finish,
// buy fuel, deliver fuel). Put it on an object that moves and turns with the truck, below the
// truck's body, so that the ray starts outside the zones' flat parking boxes.
// It also tells the driver what the bay of the route's next point wants while the rig is near it
// (Hint), and shows the bay's guide on the ground (its child "Guide") meanwhile.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class RayCastControllerScript : public Component {
 public:
  // Progress added each frame over an aligned zone: 50 frames fill the bar.
  static constexpr float kFillStep = 0.02f;
  // Misalignment at which parking pauses, degrees.
  static constexpr float kMaxAngle = 20.0f;
  static constexpr float kFillTolerance = 1e-4f;
  // How far before or after the bay, and to either side of it, the hint and the guide show, metres.
  static constexpr float kHintReach = 25.0f;
  static constexpr float kHintSideReach = 8.0f;

  // What the bay of the next route point asks of the driver now.
  enum class Hint {
    None,         // no bay to park on near the rig
    Straighten,   // near or on the bay, but turned 20 degrees or more from it, or off its lane
    GoForward,    // lined up, short of the bay
    BackUp,       // lined up, past the bay
    Hold,         // on the bay and straight: the bar fills
  };
  Hint CurrentHint() const { return hint; }
  // The HUD's words for a hint ("" for None).
  static const char* HintText(Hint h);

  // Progress of the current parking (0 to 1) and the last measured misalignment, degrees.
  float Progress() const { return fillbaramount; }
  float Angle() const { return angle; }

  void OnFrame() override;

 private:
  void ResetBar();
  void UpdateHint();
  Hint hint = Hint::None;
  Ref<SceneObject> guideShown;
  float fillbaramount = 0.0f;
  float angle = 0.0f;
};

}  // namespace rr
