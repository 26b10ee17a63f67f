/*
 * Keeps named recipes and paints each picture when it is first asked for. Define only stores the
 * recipe; Pixels runs it, checks the result and from then on returns the stored pixels, or null if
 * an error was recorded for Error to report.
 */
#include "platform/render/GeneratedSprites.h"

#include <algorithm>
#include <exception>

namespace rr {

bool GeneratedSprites::Define(const std::string& name, Recipe recipe) {
  if (!IsGenerated(name) || name.size() == kPrefix.size() || !recipe || Defined(name)) return false;
  Entry e;
  e.recipe = std::move(recipe);
  entries.emplace(name, std::move(e));
  return true;
}

const PixelImage* GeneratedSprites::Pixels(std::string_view name) {
  auto it = entries.find(name);
  if (it == entries.end()) return nullptr;
  Entry& e = it->second;
  if (!e.done) {
    // Set before the recipe runs, so one that throws is not tried again.
    e.done = true;
    ++painted;
    try {
      e.pixels = e.recipe();
      // Four bytes per pixel: 16 x 8 needs 512. Clamping at 0 keeps a negative side from turning
      // into a huge size_t.
      const size_t bytes = static_cast<size_t>(std::max(e.pixels.width, 0)) * static_cast<size_t>(std::max(e.pixels.height, 0)) * 4;
      if (e.pixels.Empty() || e.pixels.width < 0 || e.pixels.height < 0 || e.pixels.rgba.size() != bytes) {
        e.pixels = {};
        e.error = "painted no picture";
      }
    } catch (const std::exception& ex) {
      e.pixels = {};
      e.error = ex.what();
    }
    e.recipe = nullptr;  // what it captured is no longer needed
  }
  return e.error.empty() ? &e.pixels : nullptr;
}

std::string GeneratedSprites::Error(std::string_view name) const {
  auto it = entries.find(name);
  return it == entries.end() ? std::string() : it->second.error;
}

}  // namespace rr
