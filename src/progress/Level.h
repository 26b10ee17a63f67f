// One entry of the level catalogue: its mode, its time limit and the template the level controller
// instantiates.
#pragma once

#include "platform/core/ObjectTemplate.h"
#include "progress/LevelType.h"

namespace rr {

struct Level {
  // The list this level belongs to. Saved keys are built from it, so a level whose type does not
  // match its list reads and writes another list's progress.
  LevelType type = LevelType::FREE;
  // Seconds: the level timer starts from it and the stars are measured against it.
  float levelTime = 123.0f;
  // The root carries the level's route handler (its vehicleSpawner is the truck's spawn position);
  // child 0 gives the truck's spawn rotation, child 1 the finish camera's pose.
  ObjectTemplate levelTemplate;
};

}  // namespace rr
