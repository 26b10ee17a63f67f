// Draws Dear ImGui's draw data with a small GLES 3 program of our own. The font atlas lives on
// the GPU as one channel (a quarter of the RGBA texture the stock backend makes) with mipmaps,
// and no CPU copy of it is kept, which matters most where "GPU" memory is the process's own
// (software GL).
#pragma once

#include <string>

#include "desktop/GlProgram.h"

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
  // the atlas's pixels.
  void UploadFonts(ImFontAtlas& atlas);
  // Draws over the current framebuffer of `framebufferSize` pixels; leaves blending on, depth
  // and culling off.
  void Render(const ImDrawData& data, int framebufferWidth, int framebufferHeight);
  void Release();

 private:
  GlProgram program;
  unsigned vao = 0, vbo = 0, ibo = 0, fontTexture = 0;
};

}  // namespace rr
