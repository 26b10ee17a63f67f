// GPU textures by name, made on first use: the procedural ones, zone marks, and image files of
// content/ (content/textures/<name>.png for materials, resource paths for UI sprites).
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/image/MipChain.h"
#include "desktop/image/ProceduralTextures.h"
#include "platform/core/Math.h"

namespace rr {

class Application;

class TextureCache {
 public:
  struct Entry {
    unsigned id = 0;  // 0: no such texture
    Vec2 size{0.0f};
    bool pending = false;  // a generated picture left for a later frame
  };

  // A picture with its mip levels, made off the GL thread and waiting for its upload.
  struct Made {
    PixelImage image;
    std::vector<MipChain::Level> smaller;
  };
  // Built-in pictures being made on worker threads before the cache (and the GL context) exists:
  // the desktop start begins them while the window opens, as the first scene is likely to draw
  // some. The cache takes each one the first time it is drawn and lets the others go (DropAhead).
  struct Ahead {
    std::map<std::string, std::shared_future<Made>> materials;
    std::map<int, std::shared_future<Made>> marks;
    std::vector<std::future<void>> workers;  // waited for when this goes
    ~Ahead();
  };
  // Every built-in surface texture and zone mark, made one after another by `threads` workers
  // (few, so that they do not slow the window's thread down on a busy machine).
  static std::shared_ptr<Ahead> MakeAhead(int threads = 2);

  explicit TextureCache(const Application* app) : app(app) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Material textures repeat and have mipmaps.
  const Entry& Material(const std::string& name);
  // Makes those of the named material textures that are not made yet: those made ahead are
  // uploaded, the others' pixels and mip levels made side by side on worker threads (the first
  // frame of a level would otherwise make them one after another). Cheap when all are made.
  void Prefetch(const std::vector<const std::string*>& names);
  // UI sprites from resource paths: clamped, linear.
  const Entry& Sprite(const std::string& resource);
  const Entry& ZoneMark(ZoneMark mark);
  // Pictures made ahead, taken on first use from now on.
  void Adopt(std::shared_ptr<Ahead> ahead) { this->ahead = std::move(ahead); }
  // Lets go of the pictures made ahead that nothing drew (waiting for any still being made); a
  // later first use makes them as if they had never been made ahead.
  void DropAhead() { ahead.reset(); }
  // How many pictures made ahead are still waiting to be drawn.
  size_t AheadLeft() const { return ahead ? ahead->materials.size() + ahead->marks.size() : 0; }
  // Pictures the game paints (generated sprites) are painted and uploaded at most this many a
  // frame, so a screen full of them fills in over a few frames instead of stalling one; the rest
  // come back `pending` until a later frame.
  int generatedPerFrame = 2;
  // Starts a frame's allowance of generated pictures.
  void BeginFrame() { generatedThisFrame = 0; }
  unsigned White();

  static unsigned Upload(const PixelImage& img, bool repeat, bool mipmaps, bool trilinear = true);
  // With the mip levels made beforehand.
  static unsigned Upload(const Made& made, bool repeat, bool trilinear = true);
  // Blend between mipmap levels (true) or take the nearest level (cheaper to sample): for the
  // textures made so far and those to come.
  void SetTrilinear(bool on);
  // Counts changes to textures already handed out (their filtering), so that a cached picture
  // drawn with them knows it is out of date.
  int Changes() const { return changes; }
  bool Trilinear() const { return trilinear; }

 private:
  PixelImage MaterialImage(const std::string& name) const;
  Made MadeMaterial(const std::string& name) const;
  // The picture made ahead for this name or mark (taken out of `ahead`), if there is one.
  std::shared_future<Made> TakeAhead(const std::string& name);
  std::shared_future<Made> TakeAhead(rr::ZoneMark mark);
  const Entry& AddMaterial(const std::string& name, const Made& made);

  int changes = 0;
  int generatedThisFrame = 0;
  const Entry pendingEntry{0, Vec2(0.0f), true};
  const Application* app;
  std::map<std::string, Entry> materials, sprites;
  std::map<int, Entry> marks;
  std::shared_ptr<Ahead> ahead;
  unsigned white = 0;
  bool trilinear = true;
};

}  // namespace rr
