// GPU textures by name, made on first use: the procedural ones, zone marks, and image files of
// content/ (content/textures/<name>.png for materials, resource paths for UI sprites).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "desktop/ProceduralTextures.h"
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

  explicit TextureCache(const Application* app) : app(app) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Material textures repeat and have mipmaps.
  const Entry& Material(const std::string& name);
  // Makes those of the named material textures that are not made yet, their pixels side by side
  // on worker threads (the first frame of a level would otherwise make them one after another).
  // Cheap when all are made.
  void Prefetch(const std::vector<const std::string*>& names);
  // UI sprites from resource paths: clamped, linear.
  const Entry& Sprite(const std::string& resource);
  const Entry& ZoneMark(ZoneMark mark);
  // Pictures the game paints (generated sprites) are painted and uploaded at most this many a
  // frame, so a screen full of them fills in over a few frames instead of stalling one; the rest
  // come back `pending` until a later frame.
  int generatedPerFrame = 2;
  // Starts a frame's allowance of generated pictures.
  void BeginFrame() { generatedThisFrame = 0; }
  unsigned White();

  static unsigned Upload(const PixelImage& img, bool repeat, bool mipmaps, bool trilinear = true);
  // Blend between mipmap levels (true) or take the nearest level (cheaper to sample): for the
  // textures made so far and those to come.
  void SetTrilinear(bool on);
  // Counts changes to textures already handed out (their filtering), so that a cached picture
  // drawn with them knows it is out of date.
  int Changes() const { return changes; }
  bool Trilinear() const { return trilinear; }

 private:
  PixelImage MaterialImage(const std::string& name) const;
  const Entry& AddMaterial(const std::string& name, const PixelImage& img);

  int changes = 0;
  int generatedThisFrame = 0;
  const Entry pendingEntry{0, Vec2(0.0f), true};
  const Application* app;
  std::map<std::string, Entry> materials, sprites;
  std::map<int, Entry> marks;
  unsigned white = 0;
  bool trilinear = true;
};

}  // namespace rr
