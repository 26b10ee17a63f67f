// Shared by the fuzz targets: where content/ is, and a scratch folder of the process's own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rr::fuzz {

// The folder holding content/: RIGRUN_CONTENT_ROOT when set, else the source tree.
std::filesystem::path ContentRoot();
// An empty folder for this process, removed at exit.
const std::filesystem::path& ScratchDir();
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace rr::fuzz
