// Fades a part of the UI as one: whatever is drawn for this object and the objects under it has
// its alpha multiplied by `alpha` (groups inside groups multiply). Only the look changes: the
// controls under a faded group still take presses.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
};

}  // namespace rr
