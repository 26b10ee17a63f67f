// Pictures the game paints while it runs (the level select's level pictures), shown by UI images
// like any other sprite: a name under "gen/" and the recipe that paints it. A recipe runs once,
// the first time its picture is asked for (the renderer asks when it first draws an image of it),
// so a picture nobody looks at costs nothing; its pixels are kept from then on. A recipe that
// throws or paints nothing leaves no picture: its image shows nothing and the error is kept.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/render/PixelImage.h"

namespace rr {

class GeneratedSprites {
 public:
  static constexpr std::string_view kPrefix = "gen/";
  static bool IsGenerated(std::string_view sprite) { return sprite.starts_with(kPrefix); }

  using Recipe = std::function<PixelImage()>;
  // A name stands for one picture: the first recipe given for it stays. False when the name was
  // taken already, has no "gen/" prefix, or the recipe is empty.
  bool Define(const std::string& name, Recipe recipe);
  bool Defined(std::string_view name) const { return entries.find(name) != entries.end(); }
  // The picture, painted on the first call; null for an unknown name or a failed recipe.
  const PixelImage* Pixels(std::string_view name);
  // Why the recipe of `name` painted nothing ("" while it has not failed).
  std::string Error(std::string_view name) const;
  // How many recipes have run.
  int Painted() const { return painted; }

 private:
  struct Entry {
    Recipe recipe;
    bool done = false;
    PixelImage pixels;
    std::string error;
  };
  std::map<std::string, Entry, std::less<>> entries;
  int painted = 0;
};

}  // namespace rr
