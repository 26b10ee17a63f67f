// Parameters (bools and triggers) that the game sets, and the clips they start. The game reads
// and writes parameters by name; which clip a parameter starts is data set where the object is
// built. The animator samples its playing clip into its object's local pose every frame.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/AnimationClip.h"

namespace rr {

class Animator : public Component {
 public:
  // An unknown bool reads false. Turning a bool from false to true starts the clip bound to it.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Sets the trigger. It stays set until a clip bound to it starts (in the animator's next frame)
  // or until ConsumeTrigger or ResetTrigger clears it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // True, and clears it, when the trigger was set.
  bool ConsumeTrigger(std::string_view name);
  // How many times SetTrigger was called with this name since the animator was made.
  int TriggerCount(std::string_view name) const;

  void AddClip(AnimationClip clip) { clips.push_back(std::move(clip)); }
  const std::vector<AnimationClip>& Clips() const { return clips; }
  // Starts a clip by name from its beginning; false when there is no such clip.
  bool Play(std::string_view clipName);
  void StopPlayback() { current = -1; }

  // The clip now playing ("" when none), its time in seconds and its progress 0..1.
  std::string_view CurrentClip() const;
  bool IsPlaying() const { return current >= 0; }
  float ClipTime() const { return clipTime; }
  float NormalizedTime() const;

  // Count real time, so a clip plays on while the time scale is 0 (transitions, pause menus).
  bool unscaledTime = false;
  // Animation speed multiplier.
  float speed = 1.0f;

  void OnActivate() override;
  void OnFrame() override;

 private:
  void Start(int index);
  int Find(AnimationClip::StartOn on, std::string_view parameter) const;

  std::map<std::string, bool, std::less<>> bools;
  std::set<std::string, std::less<>> triggers;
  std::map<std::string, int, std::less<>> triggerCounts;
  std::vector<AnimationClip> clips;
  int current = -1;
  float clipTime = 0.0f;
  bool justStarted = false;
};

}  // namespace rr
