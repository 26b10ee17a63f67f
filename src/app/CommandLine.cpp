// The command line, on CLI11.
#include <CLI/CLI.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <filesystem>
#include <limits>
#include <system_error>

#include "app/AppOptions.h"

namespace rr {

namespace {

// A whole number from min to max written in plain digits; "abc" and "-1" are named for what they are.
CLI::Validator WholeNumber(unsigned long long min, unsigned long long max) {
  // CLI11 takes an empty string from a validator as a pass and other text as the error to show.
  // The last argument is the type name in the help.
  return CLI::Validator(
      [min, max](std::string& s) -> std::string {
        // The empty string needs its own test, because find_first_not_of finds nothing wrong in
        // it.
        if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
          return "\"" + s + "\" is not a whole number of " + std::to_string(min) + " or more";
        unsigned long long v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars reports digits too large for 64 bits as an error, so 99999999999999999999
        // gets the range message instead of wrapping round.
        if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max)
          return s + " is not from " + std::to_string(min) + " to " + std::to_string(max);
        return {};
      },
      "N");
}

// A folder the game keeps files in: not "", and not the name of something that is not a folder.
CLI::Validator Folder(bool mustExist) {
  return CLI::Validator(
      [mustExist](std::string& s) -> std::string {
        if (s.empty()) return "an empty folder name";
        // With an error_code, status does not throw; a missing path simply reads as not existing.
        std::error_code ec;
        const auto status = std::filesystem::status(s, ec);
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) return s + " is not a folder";
        // This is the difference between the two callers: --data-dir may name a folder that is yet
        // to be made, --content-root may not.
        if (mustExist && !std::filesystem::exists(status)) return s + " does not exist";
        return {};
      },
      "DIR");
}

// A number that is a number: "nan" passes every range check, so it is refused here.
CLI::Validator Finite() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        // strtod, not from_chars: the browser build's C++ library reads no floating point with it.
        // Unlike from_chars it would skip leading blanks and take a '+': both refused first.
        char* end = nullptr;
        const double v = s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+'
                             ? NAN
                             : std::strtod(s.c_str(), &end);
        if (end != s.c_str() + s.size() || !std::isfinite(v)) return "\"" + s + "\" is not a number";
        return {};
      },
      "NUMBER");
}

CLI::Validator NonEmpty(const char* what) {
  // The lambda keeps only the pointer, so `what` must outlive the parser; the callers pass string
  // literals.
  return CLI::Validator([what](std::string& s) -> std::string { return s.empty() ? std::string("an empty ") + what : ""; },
                        "TEXT");
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& o) {
  CLI::App app{"RigRun: drive the route, couple the trailer, park straight, beat the clock."};
  app.add_flag("--headless", o.headless, "Run without a window (null audio, no rendering)");
  app.add_option("--level", o.level, "Start this level: MODE:N with MODE easy, hard or free (easy:1)")
      ->check(NonEmpty("level name"));
  app.add_flag("--list-levels", o.listLevels, "Print every level as MODE:N with its name and description (tab-separated), one a line, and exit");
  app.add_flag("--autopilot", o.autopilot, "Let the autopilot drive the level and print the run's events");
  app.add_option("--pace", o.pace, "The autopilot drives at this share of its pace, 0.1 to 1 (1)")
      ->check(Finite())
      ->check(CLI::Range(0.1, 1.0));
  auto* map = app.add_option("--map", o.mapFile, "Draw this level file (content/levels/NAME.json) from above and exit")
                   ->check(NonEmpty("level file"));
  app.add_option("--out", o.mapOut, "The PNG file --map writes")->check(NonEmpty("file name"))->needs(map);
  map->needs("--out");
  app.add_option("--data-dir", o.dataDir, "Keep the save file in this directory")->check(Folder(false));
  app.add_option("--content-root", o.contentRoot, "Read content/ from this folder instead of the source tree")
      ->check(Folder(true));
  app.add_option("--screenshot", o.screenshot, "Write the last rendered frame to this PNG file and exit")
      ->check(NonEmpty("file name"));
  app.add_option("--frames", o.frames, "Run this many frames, then exit")
      ->check(WholeNumber(0, static_cast<unsigned long long>(std::numeric_limits<int>::max())));
  app.add_flag("--dev", o.developerMode, "Developer mode: W completes the level");
  app.add_flag("--drive", o.drive, "Be driven by JSON lines on standard input (headless QA protocol)");
  app.add_flag("--validate-content", o.validateContent, "Check every content file, report, and exit");
  app.add_flag("--profile", o.profile, "Print frame timings and memory at exit");
  app.add_option("--width", o.width, "Window width")->check(WholeNumber(320, 7680));
  app.add_option("--height", o.height, "Window height")->check(WholeNumber(240, 4320));
  app.add_option("--quality", o.quality, "Graphics quality level, 0 (lowest) up; 3 by default")->check(WholeNumber(0, 99));
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
  app.add_option("--seed", o.seed, "Seed of the random source (repeatable runs)")
      ->check(WholeNumber(0, std::numeric_limits<unsigned long long>::max()));
  try {
    // "--data-dir=" would take the next argument as its value: an empty value is refused.
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      if (arg.starts_with("--") && arg.size() > 3 && arg.back() == '=' && arg.find('=') == arg.size() - 1)
        throw CLI::ValidationError(std::string(arg.substr(0, arg.size() - 1)), "an empty value after '='");
    }
    app.parse(argc, argv);
    // A screenshot is a rendered frame, and a headless run renders none.
    if (!o.screenshot.empty() && (o.headless || o.drive))
      throw CLI::ValidationError("--screenshot", "needs a window: leave out --headless and --drive");
    // The profile is of the window's frames (rendering, UI, memory); a headless run draws none.
    if (o.profile && (o.headless || o.drive))
      throw CLI::ValidationError("--profile", "nothing to profile without a window: leave out --headless and --drive");
    // Headless, nothing but the autopilot or a frame count ends a run: it would go on unseen.
    if (o.headless && !o.drive && !o.autopilot && o.frames == 0)
      throw CLI::ValidationError("--headless", "nothing would drive the game or end the run: add --autopilot, --drive or --frames N");
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
  return std::nullopt;
}

}  // namespace rr
