// rigrun: the game's one executable.
#include "app/AppOptions.h"
#include "app/Game.h"
#include "desktop/system/MallocPhases.h"

int main(int argc, char** argv) {
  rr::MallocPhases::StartUp();
  rr::AppOptions options;
  // Any exit code handed back, 0 included, ends the program before a Game is built.
  if (auto exitCode = rr::ParseCommandLine(argc, argv, options)) return *exitCode;
  rr::Game game(options);
  return game.Run();
}
