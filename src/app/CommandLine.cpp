// The command line, on CLI11.
#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

namespace rr {

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& o) {
  CLI::App app{"RigRun: drive the route, couple the trailer, park straight, beat the clock."};
  app.add_flag("--headless", o.headless, "Run without a window (null audio, no rendering)");
  app.add_option("--level", o.level, "Start this level: MODE:N with MODE easy, hard or free (easy:1)");
  app.add_flag("--list-levels", o.listLevels, "Print every level as MODE:N, one a line, and exit");
  app.add_flag("--autopilot", o.autopilot, "Let the autopilot drive the level and print the run's events");
  app.add_option("--data-dir", o.dataDir, "Keep the save file in this directory");
  app.add_option("--content-root", o.contentRoot, "Read content/ from this folder instead of the source tree");
  app.add_option("--screenshot", o.screenshot, "Write the last rendered frame to this PNG file and exit");
  app.add_option("--frames", o.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
  app.add_flag("--dev", o.developerMode, "Developer mode: W completes the level");
  app.add_flag("--drive", o.drive, "Be driven by JSON lines on standard input (headless QA protocol)");
  app.add_flag("--validate-content", o.validateContent, "Check every content file, report, and exit");
  app.add_flag("--profile", o.profile, "Print frame timings and memory at exit");
  app.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 7680));
  app.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 4320));
  app.add_option("--quality", o.quality, "Graphics quality level, 0 (lowest) up; 3 by default")->check(CLI::NonNegativeNumber);
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
  app.add_option("--seed", o.seed, "Seed of the random source (repeatable runs)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
  return std::nullopt;
}

}  // namespace rr
