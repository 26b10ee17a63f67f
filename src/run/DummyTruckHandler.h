// Sits on each cut-scene truck: the trailers it can show in a loading cut scene, one per trailer
// kind (indexed by Loaders), all hidden until the cut scene picks the level's kind.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rr {

class DummyTruckHandler : public Component {
 public:
  std::vector<Ref<SceneObject>> dummyTrailerList;
};

}  // namespace rr
