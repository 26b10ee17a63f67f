/*
 * Builds a content root on disk: copies the default content into a temporary folder named after
 * the count, then rewrites that folder's easy_1.json with its props repeated on a grid. The
 * default content is only read. A failed copy or a level without a props array gives an empty path
 * and a message in error.
 */
#include "ScaledContent.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/GameContent.h"

namespace rr {

std::filesystem::path ScaledPropsContent(int copies, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("rigrun-scaled-props-" + std::to_string(copies));
  const fs::path level = root / "content" / "levels" / "easy_1.json";
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(root, ec);
  fs::copy(GameContent::DefaultRoot() / "content", root / "content", fs::copy_options::recursive, ec);
  if (ec) {
    error = "cannot copy the content: " + ec.message();
    return {};
  }
  nlohmann::json doc = nlohmann::json::parse(std::ifstream(level), nullptr, false);
  if (doc.is_discarded() || !doc["props"].is_array()) {
    error = "easy_1.json has no props";
    return {};
  }
  const nlohmann::json original = doc["props"];
  nlohmann::json props = original;
  // Copy k sits on the k-th cell of a square grid around the level, skipping the level's own cell.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(copies)))) | 1;
  // The level's own props are the first copy, so a count of 1 adds nothing. For 64, side is 9: 81
  // cells, of which 63 around the centre are filled.
  int placed = 1;
  for (int cell = 0; placed < copies && cell < side * side; ++cell) {
    const int gx = cell % side - side / 2, gz = cell / side - side / 2;
    if (gx == 0 && gz == 0) continue;
    for (nlohmann::json p : original) {
      p["position"][0] = p["position"][0].get<double>() + gx * 300.0;
      p["position"][2] = p["position"][2].get<double>() + gz * 300.0;
      props.push_back(p);
    }
    ++placed;
  }
  doc["props"] = props;
  std::ofstream(level) << doc.dump(1);
  return root;
}

}  // namespace rr
