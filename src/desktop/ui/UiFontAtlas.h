// The UI's glyph atlas: DejaVu Sans regular and bold baked large, with the mip levels it is drawn
// through. Building it is CPU work that needs neither GL nor an ImGui context, so the desktop start
// builds it on a worker thread while the window opens; UiRenderer::Init then hands it to ImGui and
// uploads it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/image/MipChain.h"

struct ImFont;
struct ImFontAtlas;

namespace rr {

class UiFontAtlas {
 public:
  // Loads the fonts of fontDir and bakes them. A missing regular font falls back to ImGui's
  // built-in one (and `Warning` says so); a missing bold one to the regular. The font files are
  // let go once baked: the atlas is baked once, and a new Build makes another.
  static std::unique_ptr<UiFontAtlas> Build(const std::string& fontDir);
  ~UiFontAtlas();
  UiFontAtlas(const UiFontAtlas&) = delete;
  UiFontAtlas& operator=(const UiFontAtlas&) = delete;

  ImFontAtlas& Atlas() { return *atlas; }
  ImFont* Regular() const { return regular; }
  ImFont* Bold() const { return bold; }
  const std::string& Warning() const { return warning; }
  // The alpha atlas's levels below the full size (MipChain::Smaller of it).
  const std::vector<MipChain::Level>& SmallerLevels() const { return smaller; }
  // Lets go of those levels once the texture holds them.
  void ReleaseSmallerLevels() { std::vector<MipChain::Level>().swap(smaller); }

 private:
  UiFontAtlas();
  std::unique_ptr<ImFontAtlas> atlas;
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
  std::string warning;
  std::vector<MipChain::Level> smaller;
};

}  // namespace rr
