// Loads a level file (content/levels/*.json) into the level's template and its layout. The whole
// file is read and checked before a template is handed out, so bad content gives one ContentError
// naming the file and the field, never a half-built level.
//
// The file's format: LevelFile.h; reading it: LevelFileReader; building from it: LevelTemplateBuilder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "content/ContentResult.h"
#include "content/LevelLayout.h"
#include "content/LevelLooks.h"
#include "platform/core/ObjectTemplate.h"

namespace rr {

class LevelTemplateLoader {
 public:
  // `file` is relative to `root` (the folder that holds content/) and is the name errors show.
  // Throws ContentError.
  static ObjectTemplate Load(const std::filesystem::path& root, const std::string& file,
                             const LevelLooks& looks = LevelLooks::Defaults());
  // As Load, and what the level places on the ground (ReadLayout) from the same one reading.
  static ObjectTemplate Load(const std::filesystem::path& root, const std::string& file, const LevelLooks& looks,
                             LevelLayout& layout);
  // From text already read; `file` names it in errors. Throws ContentError. Without a root, a
  // texture must be one the renderer draws itself.
  static ObjectTemplate Parse(std::string_view text, const std::string& file,
                              const LevelLooks& looks = LevelLooks::Defaults());
  // As Load, with the error as a line instead of an exception.
  static ContentResult<ObjectTemplate> TryLoad(const std::filesystem::path& root, const std::string& file,
                                               const LevelLooks& looks = LevelLooks::Defaults());
  static ContentResult<ObjectTemplate> TryParse(std::string_view text, const std::string& file,
                                                const LevelLooks& looks = LevelLooks::Defaults());

  // What the level places on the ground (for the level picture and the level checks), from the
  // same checked reading as Load and Parse. Throws ContentError.
  static LevelLayout ReadLayout(const std::filesystem::path& root, const std::string& file,
                                const LevelLooks& looks = LevelLooks::Defaults());
  static LevelLayout ParseLayout(std::string_view text, const std::string& file,
                                 const LevelLooks& looks = LevelLooks::Defaults());
};

}  // namespace rr
