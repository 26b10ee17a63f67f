// rigrun: the game's one executable.
#include <cstdio>

#include "app/AppOptions.h"
#include "platform/core/World.h"

int main(int argc, char** argv) {
  rr::AppOptions options;
  if (auto exitCode = rr::ParseCommandLine(argc, argv, options)) return *exitCode;

  rr::World world;
  world.log.SetEcho(true);
  world.RegisterScene("Empty", [](rr::World&) {});
  world.LoadScene("Empty");
  const int frames = options.frames > 0 ? options.frames : 30;
  world.AdvanceFrames(frames);
  std::printf("headless engine: scene \"%s\", %lld frames, %.2f s of game time\n", world.ActiveScene().c_str(),
              static_cast<long long>(world.time.frameCount), world.time.time);
  return 0;
}
