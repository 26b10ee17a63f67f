// Dark tyre marks on the ground where a rig braked hard: a fixed pool of flat strips, the oldest
// reused once all are down, each fading out over kFadeSeconds. Drawn only (no collider, no
// physics); the rig's RigLife lays them.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class SkidMarks : public Component {
 public:
  static constexpr size_t kCap = 96;
  static constexpr float kFadeSeconds = 14.0f;
  static constexpr float kOpacity = 0.55f;
  static constexpr float kWidth = 0.38f;

  // A strip from `from` to `to` (world; their heights the ground's), over what is on the ground.
  void Lay(Vec3 from, Vec3 to);
  // Marks still showing.
  size_t Live() const;
  // Strips ever made (the pool's size, up to kCap).
  size_t Pooled() const { return marks.size(); }
  // Opacity of the most recently laid mark, 0 when none shows.
  float NewestOpacity() const;

  void OnFrame() override;

 private:
  struct Mark {
    Ref<SceneObject> object;
    float age = 0.0f;
  };
  std::vector<Mark> marks;
  size_t next = 0;
  size_t newest = 0;
};

}  // namespace rr
