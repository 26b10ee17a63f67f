// The models read so far, kept for the whole run: a truck built again (a new level, the garage's
// next truck) takes its model from here instead of reading the file again, and every renderer of a
// part shares its triangles, so the desktop uploads each once. Safe to call from any thread.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "content/ModelLoader.h"

namespace rr {

class ModelShelf {
 public:
  // The model, read on first use; null when it cannot be read (`error`, when given, says why).
  static std::shared_ptr<const Model> Get(const std::filesystem::path& root, std::string_view name,
                                          ModelLoader::Detail detail, std::string* error = nullptr);
};

}  // namespace rr
