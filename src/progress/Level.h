// One entry of the level catalogue: its mode, its time limit, the template the level controller
// instantiates, and what the menus show of it (name, one-line description, picture).
#pragma once

#include <functional>
#include <string>

#include "platform/core/ObjectTemplate.h"
#include "platform/render/PixelImage.h"
#include "progress/LevelType.h"

namespace rr {

struct Level {
  // The list this level belongs to. Saved keys are built from it, so a level whose type does not
  // match its list reads and writes another list's progress.
  LevelType type = LevelType::FREE;
  // The time limit in seconds: the level timer starts from it and the stars are measured against it.
  float levelTime = 123.0f;
  // The root carries the level's route handler (its vehicleSpawner is the truck's spawn position);
  // child 0 gives the truck's spawn rotation, child 1 the finish camera's pose.
  ObjectTemplate levelTemplate;
  // The level file it was read from ("content/levels/easy_1.json"; "" for a level made in code).
  std::string levelFile = {};
  // What the level file calls the job and says of it in one sentence ("" when it says nothing).
  std::string name = {};
  std::string description = {};
  // Paints the level seen from above into exactly width x height pixels; only run when a picture
  // is asked for. Empty when the level has no picture.
  std::function<PixelImage(int width, int height)> picture = {};
};

}  // namespace rr
