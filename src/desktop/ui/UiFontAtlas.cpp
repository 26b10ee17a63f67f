// Baking the UI's fonts.
#include "desktop/ui/UiFontAtlas.h"

#include <imgui.h>

#include <filesystem>

namespace rr {
namespace {
// Glyphs are baked this large and scaled down, so big titles stay crisp.
constexpr float kBakeSize = 72.0f;
}  // namespace

UiFontAtlas::UiFontAtlas() : atlas(std::make_unique<ImFontAtlas>()) {}
UiFontAtlas::~UiFontAtlas() = default;

std::unique_ptr<UiFontAtlas> UiFontAtlas::Build(const std::string& fontDir) {
  std::unique_ptr<UiFontAtlas> f(new UiFontAtlas());
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2044, 0x20AC, 0x20AC,
                                   0x2190, 0x2199, 0x2605, 0x2606, 0x2713, 0x2717, 0};
  // Glyphs are baked large and drawn smaller through mipmaps, so no horizontal oversampling;
  // the padding keeps neighbouring glyphs apart in the smaller mip levels.
  ImFontConfig cfg;
  cfg.OversampleH = 1;
  cfg.OversampleV = 1;
  ImFontAtlas& atlas = *f->atlas;
  atlas.TexGlyphPadding = 4;
  atlas.Flags |= ImFontAtlasFlags_NoBakedLines;
  const std::string reg = fontDir + "/DejaVuSans.ttf", bld = fontDir + "/DejaVuSans-Bold.ttf";
  std::error_code ec;
  if (std::filesystem::exists(reg, ec)) f->regular = atlas.AddFontFromFileTTF(reg.c_str(), kBakeSize, &cfg, ranges);
  if (std::filesystem::exists(bld, ec)) f->bold = atlas.AddFontFromFileTTF(bld.c_str(), kBakeSize, &cfg, ranges);
  if (!f->regular) {
    f->warning = "font " + reg + " not found: texts use the built-in font (install fonts-dejavu-core)";
    f->regular = atlas.AddFontDefault();
  }
  if (!f->bold) f->bold = f->regular;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &w, &h);  // bakes the glyphs
  if (pixels) f->smaller = MipChain::Smaller(pixels, w, h, 1);
  // The font files (ImGui keeps a copy of each, 1.5 MiB) and their settings only serve baking;
  // the baked glyphs and the atlas's pixels are what the UI draws with.
  atlas.ClearInputData();
  return f;
}

}  // namespace rr
