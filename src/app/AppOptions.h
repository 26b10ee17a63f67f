// What the command line asks of the game.
#pragma once

#include <optional>
#include <string>

namespace rr {

struct AppOptions {
  bool headless = false;
  bool autopilot = false;
  bool listLevels = false;
  bool validateContent = false;
  bool developerMode = false;
  bool drive = false;
  bool profile = false;
  double pace = 1.0;
  std::string mapFile;  // a level file to draw from above (--map), into mapOut (--out)
  std::string mapOut;  // the autopilot's share of its own speeds
  std::string level;  // "easy:1"; empty: the menus (or the first level until they exist)
  std::string dataDir;
  std::string contentRoot;  // the folder holding content/; empty: the source tree
  std::string screenshot;
  int frames = 0;  // 0: run until quit
  int width = 1280, height = 720;
  bool fullscreen = false;
  int quality = -1;  // graphics quality level; -1: the game's default
  unsigned long long seed = 0;  // 0: from the clock
};

// Parses argv. On --help or an error, prints and returns the exit code to leave with. Refused: an
// empty --level, --data-dir or --content-root; a --data-dir that is a file; a --content-root that
// is not a folder; numbers that are not plain whole numbers in range (--frames abc, --seed -1);
// --screenshot with --headless or --drive.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out);

}  // namespace rr
