// The headless application: records addresses and quits, and finds resources under content/.
#include "platform/application/Application.h"
#include "SourceDir.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/World.h"


namespace rr {

Application::Application(World* w) : contentRoot(std::string(RIGRUN_SOURCE_DIR) + "/content"), world(w) {}

// An empty address is recorded and logged like any other, but returns false.
bool Application::OpenUrl(std::string_view url) {
  openedUrls.emplace_back(url);
  if (world) world->log.Info("Open URL " + std::string(url));
  return !url.empty();
}

void Application::Quit() {
  quitRequested = true;
  if (world) world->RequestQuit();
}

void Application::SetQualityLevel(int level, bool applyExpensiveChanges) {
  // Keeps at least one level in the list, so the clamp's upper bound is never below 0. With three
  // levels, 7 becomes 2 and -1 becomes 0.
  if (qualityLevels.empty()) qualityLevels.emplace_back();
  qualityLevel = std::clamp(level, 0, static_cast<int>(qualityLevels.size()) - 1);
  if (applyExpensiveChanges) expensiveQualityLevel = qualityLevel;
}

// Clamps again on reading, because the list and the indexes are public and can change without
// SetQualityLevel. The fallback is static so that the returned reference stays valid.
const QualityLevel& Application::QualityAt(int level) const {
  static const QualityLevel fallback;
  if (qualityLevels.empty()) return fallback;
  return qualityLevels[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(qualityLevels.size()) - 1))];
}

void Application::CopyQualityFrom(const Application& other) {
  qualityLevels = other.qualityLevels;
  qualityLevel = other.qualityLevel;
  expensiveQualityLevel = other.expensiveQualityLevel;
  qualityOverride = other.qualityOverride;
}

// The exact path wins over the one with the extension. The error_code overloads turn a file system
// error into "not found" instead of throwing.
std::string Application::ResourceFile(std::string_view resource, std::string_view extension) const {
  namespace fs = std::filesystem;
  if (resource.empty()) return {};
  std::error_code ec;
  const fs::path base = fs::path(contentRoot) / fs::path(std::string(resource));
  if (fs::is_regular_file(base, ec)) return base.string();
  fs::path withExt = base;
  // Appended, not replaced: "truck.v2" becomes "truck.v2.png".
  withExt += std::string(extension);
  if (fs::is_regular_file(withExt, ec)) return withExt.string();
  return {};
}

// Reads the width and height from a PNG's header chunk.
static bool PngSize(const std::string& file, Vec2& size) {
  std::ifstream in(file, std::ios::binary);
  // Just enough for the signature (bytes 0 to 7), the chunk's length and type (8 to 15), the width
  // (16 to 19) and the height (20 to 23).
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  if (!std::equal(sig, sig + 8, h) || h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
  // Big-endian: 00 00 01 00 gives 256. Each byte is widened before shifting so the top one cannot
  // overflow a signed int.
  auto be32 = [&](int at) {
    return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) | uint32_t(h[at + 3]);
  };
  size = Vec2(static_cast<float>(be32(16)), static_cast<float>(be32(20)));
  return true;
}

// Leaves size untouched when it returns false. An empty name counts as a built-in shape, and a
// PNG's header is read from disk on every call.
bool Application::SpriteSize(std::string_view sprite, Vec2& size) const {
  if (sprite.starts_with("ui/") || sprite.empty()) {
    size = Vec2(128.0f);
    return true;
  }
  if (GeneratedSprites::IsGenerated(sprite)) {
    const PixelImage* pixels = generatedSprites ? generatedSprites->Pixels(sprite) : nullptr;
    if (pixels) size = Vec2(static_cast<float>(pixels->width), static_cast<float>(pixels->height));
    return pixels != nullptr;
  }
  const std::string file = ResourceFile(sprite);
  return !file.empty() && PngSize(file, size);
}

}  // namespace rr
