// Draws Dear ImGui's draw data with a small GLES 3 program of our own. The font atlas lives on
// the GPU as one channel (a quarter of the RGBA texture the stock backend makes) with mipmaps,
// and no CPU copy of it is kept, which matters most where "GPU" memory is the process's own
// (software GL).
#pragma once

#include <string>
#include <functional>
#include <vector>

#include "desktop/gl/GlProgram.h"
#include "desktop/image/MipChain.h"
#include "desktop/ui/UiTileCache.h"

struct ImDrawData;
struct ImFontAtlas;

namespace rr {

class UiDrawListRenderer {
 public:
  UiDrawListRenderer() = default;
  ~UiDrawListRenderer();
  UiDrawListRenderer(const UiDrawListRenderer&) = delete;
  UiDrawListRenderer& operator=(const UiDrawListRenderer&) = delete;

  // Builds the program and buffers; needs the GL context current.
  bool Init(std::string& error);
  // Uploads the atlas (building it first if needed), hands its texture id to the atlas and frees
  // the atlas's pixels. `smaller`: its mip levels made beforehand (MipChain::Smaller), if any.
  void UploadFonts(ImFontAtlas& atlas, const std::vector<MipChain::Level>* smaller = nullptr);
  // Draws over the current framebuffer of `framebufferSize` pixels; leaves blending on, depth
  // and culling off. While caching (the default), a UI that changes little from frame to frame
  // is kept in a layer texture whose changed tiles alone are drawn again (see UiTileCache).
  void Render(const ImDrawData& data, int framebufferWidth, int framebufferHeight);
  // The same, for a picture that is still to be laid into the window: `under` runs once, after the
  // layer's changed tiles are drawn and before the UI reaches the window (a software renderer pays
  // for every switch of framebuffer, and this way the window's is bound once).
  void Render(const ImDrawData& data, int framebufferWidth, int framebufferHeight, const std::function<void()>& under);
  void SetCaching(bool on) {
    caching = on;
    tiles.Invalidate();
  }
  // A texture the UI draws with changed its pixels or filtering under the same id.
  void InvalidateCache() { tiles.Invalidate(); }
  const UiTileCache& Tiles() const { return tiles; }
  void Release();

 private:
  // All of the draw data, or of the tile cache's split of this frame the layer's triangles that
  // touch a changed tile, or the straight ones.
  enum class Part { All, Layer, Straight };
  void Draw(const ImDrawData& data, int framebufferWidth, int framebufferHeight, const std::vector<UiPixelRect>* within,
            Part part);
  bool PrepareLayer(int width, int height);
  void ReleaseLayer();

  GlProgram program, plainProgram, layerProgram;
  unsigned vao = 0, vbo = 0, ibo = 0, fontTexture = 0;
  bool caching = true;
  UiTileCache tiles;
  unsigned layerFramebuffer = 0, layerTexture = 0, layerVao = 0, layerVbo = 0;
  int layerWidth = 0, layerHeight = 0;
  std::vector<float> layerQuads;
};

}  // namespace rr
