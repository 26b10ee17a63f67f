// The global audio pause of a world: while it is set every sound holds where it is. The game lifts
// it when a level starts, on the main screen and when a paused level resumes.
#pragma once

namespace rr {

class World;

class AudioListener {
 public:
  // Without an audio device in the world, setting does nothing and the pause reads false.
  static void SetPaused(World& world, bool paused);
  static bool IsPaused(const World& world);
};

}  // namespace rr
