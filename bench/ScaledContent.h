// A generated copy of the game's content whose easy:1 carries its props many times over, for
// measuring how frame costs grow with a level's content. The copies stand on a grid around the
// level (300 m apart), clear of its roads, so the autopilot drives the same run.
#pragma once

#include <filesystem>
#include <string>

namespace rr {

// The content root (a folder holding content/) with `copies` times easy:1's props; made once per
// count under the temporary folder. Empty with `error` set when it cannot be written.
std::filesystem::path ScaledPropsContent(int copies, std::string& error);

}  // namespace rr
