// A small scene for the desktop tests and the look check: ground, a road, a truck of boxes and
// wheels, zones of each kind, an arrow, a coin, a camera and a canvas with a title and a button.
#pragma once

#include "platform/core/World.h"

namespace rr {

struct DemoScene {
  SceneObject* button = nullptr;
  int clicks = 0;
};

void BuildDemoScene(World& world, DemoScene& out);

}  // namespace rr
