// The save file's location and the directories it needs.
#include "platform/store/SavePath.h"

#include <cstdlib>
#include <system_error>

namespace rr {
namespace fs = std::filesystem;

// getenv gives nullptr for an unset variable, which DefaultFor takes as unset.
fs::path SavePath::Default() { return DefaultFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

// Only builds a path and creates nothing. With "data" and "/home/u" the relative first value is
// passed over, giving /home/u/.local/share/rigrun/save.db.
fs::path SavePath::DefaultFor(const char* xdgDataHome, const char* home) {
  // The XDG base directory rules ignore a relative XDG_DATA_HOME.
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
    return fs::path(xdgDataHome) / "rigrun" / FileName;
  if (home && *home) return fs::path(home) / ".local" / "share" / "rigrun" / FileName;
  return {};
}

fs::path SavePath::InDirectory(const fs::path& dataDir) { return dataDir / FileName; }

fs::path SavePath::Prepare(const fs::path& dataDir, Log& log) {
  // A given directory that cannot be made does not fall back to the default one.
  fs::path file = dataDir.empty() ? Default() : InDirectory(dataDir);
  if (file.empty()) {
    log.Error("No data directory (neither XDG_DATA_HOME nor HOME is set); saved data will last for this run only");
    return {};
  }
  std::error_code ec;
  // Makes missing parents too, and reports failure through ec instead of throwing. The save file
  // itself is not created here.
  fs::create_directories(file.parent_path(), ec);
  if (ec || !fs::is_directory(file.parent_path())) {
    // Gives the log line a reason when creation reported no error but the path is not a directory.
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    log.Error("Cannot create the data directory '" + file.parent_path().string() + "' (" + ec.message() +
              "); saved data will last for this run only");
    return {};
  }
  return file;
}

}  // namespace rr
