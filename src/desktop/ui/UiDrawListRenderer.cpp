// ImGui draw lists to GL: one streamed vertex and index buffer, scissor per command. The shaders
// are the files in shaders/ beside this one.
#include "desktop/ui/UiDrawListRenderer.h"

#include "desktop/gl/GlApi.h"
#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "desktop/gl/WindowOrderTexture.h"
#include "desktop/image/MipChain.h"
#include "desktop/ui/shaders/layer.frag.h"
#include "desktop/ui/shaders/layer.vert.h"
#include "desktop/ui/shaders/plain.frag.h"
#include "desktop/ui/shaders/ui.frag.h"
#include "desktop/ui/shaders/ui.vert.h"

namespace rr {
namespace {

void ScissorTo(const UiPixelRect& r, int fbHeight) { glScissor(r.x0, fbHeight - r.y1, r.x1 - r.x0, r.y1 - r.y0); }

}  // namespace

UiDrawListRenderer::~UiDrawListRenderer() { Release(); }

void UiDrawListRenderer::Release() {
  if (fontTexture) glDeleteTextures(1, &fontTexture);
  if (ibo) glDeleteBuffers(1, &ibo);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
  fontTexture = ibo = vbo = vao = 0;
  ReleaseLayer();
  if (layerVbo) glDeleteBuffers(1, &layerVbo);
  if (layerVao) glDeleteVertexArrays(1, &layerVao);
  layerVbo = layerVao = 0;
}

void UiDrawListRenderer::ReleaseLayer() {
  if (layerFramebuffer) glDeleteFramebuffers(1, &layerFramebuffer);
  if (layerTexture) glDeleteTextures(1, &layerTexture);
  layerFramebuffer = layerTexture = 0;
  layerWidth = layerHeight = 0;
  tiles.Invalidate();
}

bool UiDrawListRenderer::PrepareLayer(int w, int h) {
  if (layerFramebuffer && w == layerWidth && h == layerHeight) return true;
  ReleaseLayer();
  if (!layerProgram.Id()) {
    std::string error;
    if (!layerProgram.Build(shaders::kLayerVert, shaders::kLayerFrag, error)) return false;
    glGenVertexArrays(1, &layerVao);
    glGenBuffers(1, &layerVbo);
    glBindVertexArray(layerVao);
    glBindBuffer(GL_ARRAY_BUFFER, layerVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
  }
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  const bool ok = WindowOrderTexture::MakeDrawable(w, h, true, layerTexture, layerFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!ok) {
    ReleaseLayer();
    return false;
  }
  layerWidth = w;
  layerHeight = h;
  return true;
}

bool UiDrawListRenderer::Init(std::string& error) {
  if (!program.Build(shaders::kUiVert, shaders::kUiFrag, error) ||
      !plainProgram.Build(shaders::kUiVert, shaders::kPlainFrag, error))
    return false;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  return true;
}

void UiDrawListRenderer::UploadFonts(ImFontAtlas& atlas, const std::vector<MipChain::Level>* smaller) {
  tiles.Invalidate();  // the atlas texture may keep its id with new glyphs
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  if (!fontTexture) glGenTextures(1, &fontTexture);
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  // Glyphs are baked large and mostly drawn smaller: mipmaps keep small text smooth.
  if (GlApi::HasSwizzle()) {
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    if (smaller) MipChain::Upload(pixels, w, h, 1, GL_R8, GL_RED, *smaller);
    else MipChain::Upload(pixels, w, h, 1, GL_R8, GL_RED);
    // Coverage in red reads as white with that alpha, so the atlas's solid white pixel (used for
    // every filled shape) and the glyphs both come out right under the vertex colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  } else {
    // Without swizzles (WebGL 2) the atlas goes up as white with the coverage in alpha, four
    // times the memory; the smaller levels made for one channel do not fit it.
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    MipChain::Upload(pixels, w, h, 4, GL_RGBA8, GL_RGBA);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture)));
  tiles.SetPlain(atlas.TexID, atlas.TexUvWhitePixel);
  atlas.ClearTexData();
}

void UiDrawListRenderer::Render(const ImDrawData& data, int fbWidth, int fbHeight) { Render(data, fbWidth, fbHeight, {}); }

void UiDrawListRenderer::Render(const ImDrawData& data, int fbWidth, int fbHeight, const std::function<void()>& under) {
  const bool drawable = fbWidth > 0 && fbHeight > 0 && data.DisplaySize.x > 0 && data.DisplaySize.y > 0;
  UiTileCache::Mode mode = caching && drawable ? tiles.Plan(data, fbWidth, fbHeight) : UiTileCache::Mode::Direct;
  if (mode == UiTileCache::Mode::Cached && !PrepareLayer(fbWidth, fbHeight)) {
    caching = false;  // the driver refuses the layer: draw straight from now on
    mode = UiTileCache::Mode::Direct;
  }
  if (mode == UiTileCache::Mode::Direct) {
    if (under) under();
    if (drawable) Draw(data, fbWidth, fbHeight, nullptr, Part::All);
    return;
  }
  GLint window = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
  glBindFramebuffer(GL_FRAMEBUFFER, layerFramebuffer);
  glViewport(0, 0, fbWidth, fbHeight);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  for (const UiPixelRect& r : tiles.Redraw()) {
    ScissorTo(r, fbHeight);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (!tiles.Redraw().empty()) Draw(data, fbWidth, fbHeight, &tiles.Redraw(), Part::Layer);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
  glDisable(GL_SCISSOR_TEST);  // a resolve under `under` would be cut to the last cleared tile
  if (under) under();
  // The covered cells, laid over the window after what is drawn straight (which goes under the
  // layer); the layer's colour is premultiplied. The first triangle covers nothing: the driver
  // takes the layer up there, before the straight shapes are drawn into the window (read after
  // them, a software renderer cuts the window's pass in two to finish the layer first).
  std::vector<float>& quads = layerQuads;
  quads.assign(6, 0.0f);
  for (const UiPixelRect& r : tiles.Shown()) {
    const float x0 = static_cast<float>(r.x0), x1 = static_cast<float>(r.x1);
    const float y0 = static_cast<float>(fbHeight - r.y1), y1 = static_cast<float>(fbHeight - r.y0);
    quads.insert(quads.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
  }
  auto layLayer = [&](int first, int count) {
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    layerProgram.Use();
    layerProgram.Set("u_scale", Vec2(2.0f / static_cast<float>(fbWidth), 2.0f / static_cast<float>(fbHeight)));
    layerProgram.Set("u_layer", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, layerTexture);
    glBindVertexArray(layerVao);
    glDrawArrays(GL_TRIANGLES, first, count);
  };
  glBindVertexArray(layerVao);
  glBindBuffer(GL_ARRAY_BUFFER, layerVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(float)), quads.data(), GL_STREAM_DRAW);
  if (tiles.AnyStraight()) {
    layLayer(0, 3);
    Draw(data, fbWidth, fbHeight, nullptr, Part::Straight);
  }
  layLayer(3, static_cast<int>(quads.size() / 2) - 3);
  glBindVertexArray(0);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiDrawListRenderer::Draw(const ImDrawData& data, int fbWidth, int fbHeight, const std::vector<UiPixelRect>* within,
                              Part part) {
  glViewport(0, 0, fbWidth, fbHeight);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_SCISSOR_TEST);
  GlProgram& use = part == Part::Straight ? plainProgram : program;
  use.Use();
  use.Set("u_scale", Vec2(2.0f / data.DisplaySize.x, -2.0f / data.DisplaySize.y));
  if (part != Part::Straight) use.Set("u_texture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  // Clip rectangles are in display units; the framebuffer may have more pixels (high density).
  const float sx = static_cast<float>(fbWidth) / data.DisplaySize.x, sy = static_cast<float>(fbHeight) / data.DisplaySize.y;
  const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  size_t firstCommand = 0;  // of this list in the tile cache's splits
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    // The whole list, the straight part of its indices, or the layer's that touch a changed tile.
    const ImVector<ImDrawIdx>& whole = list->IdxBuffer;
    const ImDrawIdx* idx = whole.Data;
    size_t idxCount = static_cast<size_t>(whole.Size);
    if (part != Part::All) {
      const auto& grouped = (part == Part::Layer ? tiles.RedrawIndices() : tiles.Indices())[static_cast<size_t>(n)];
      idx = grouped.data();
      idxCount = grouped.size();
    }
    if (idxCount == 0) {
      firstCommand += static_cast<size_t>(list->CmdBuffer.Size);
      continue;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idxCount * sizeof(ImDrawIdx)), idx, GL_STREAM_DRAW);
    // Without limits every command is drawn once; with them (the cached layer's changed tiles)
    // once for each limit its clip rect meets, cut to it.
    const size_t passes = within ? within->size() : 1;
    for (size_t pass = 0; pass < passes; ++pass)
    for (int c = 0; c < list->CmdBuffer.Size; ++c) {
      const ImDrawCmd& cmd = list->CmdBuffer[c];
      if (cmd.UserCallback) {
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
        continue;
      }
      unsigned first = cmd.IdxOffset, count = cmd.ElemCount;
      if (part != Part::All) {
        const UiTileCache::Split& split = tiles.Splits()[firstCommand + static_cast<size_t>(c)];
        first = part == Part::Layer ? split.redrawFirst : split.straightFirst;
        count = part == Part::Layer ? split.redrawCount : split.straightCount;
      }
      float x0 = (cmd.ClipRect.x - data.DisplayPos.x) * sx, y0 = (cmd.ClipRect.y - data.DisplayPos.y) * sy;
      float x1 = (cmd.ClipRect.z - data.DisplayPos.x) * sx, y1 = (cmd.ClipRect.w - data.DisplayPos.y) * sy;
      if (within) {
        const UiPixelRect& r = (*within)[pass];
        x0 = std::max(x0, static_cast<float>(r.x0));
        y0 = std::max(y0, static_cast<float>(r.y0));
        x1 = std::min(x1, static_cast<float>(r.x1));
        y1 = std::min(y1, static_cast<float>(r.y1));
      }
      if (x1 <= x0 || y1 <= y0 || count == 0) continue;
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(fbHeight) - y1), static_cast<GLsizei>(x1 - x0),
                static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      // Without RendererHasVtxOffset ImGui keeps every list's indices within 16 bits, so the
      // vertex offset is always zero and plain glDrawElements does.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), indexType,
                     reinterpret_cast<void*>(static_cast<intptr_t>(first * sizeof(ImDrawIdx))));
    }
    firstCommand += static_cast<size_t>(list->CmdBuffer.Size);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace rr
