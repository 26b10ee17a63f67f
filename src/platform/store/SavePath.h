// Where the save file lives: the user's data directory by default, or a directory given on the
// command line (--data-dir DIR gives DIR/save.db).
#pragma once

#include <filesystem>

#include "platform/core/Log.h"

namespace rr {

class SavePath {
 public:
  static constexpr const char* FileName = "save.db";

  // $XDG_DATA_HOME/rigrun/save.db, else $HOME/.local/share/rigrun/save.db (an XDG_DATA_HOME that
  // is empty or relative counts as unset). Empty when neither names a directory.
  static std::filesystem::path Default();
  // The same rule over given values; nullptr or "" means unset.
  static std::filesystem::path DefaultFor(const char* xdgDataHome, const char* home);
  static std::filesystem::path InDirectory(const std::filesystem::path& dataDir);
  // The save file for `dataDir` (the default when empty), with its directory created. When the
  // directory cannot be made, or no default exists, logs one error line and gives an empty path,
  // which the store takes as memory only.
  static std::filesystem::path Prepare(const std::filesystem::path& dataDir, Log& log);
};

}  // namespace rr
