// ImGui draw lists to GL: one streamed vertex and index buffer, scissor per command.
#include "desktop/UiDrawListRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstddef>

#include "desktop/MipChain.h"

namespace rr {
namespace {

// Turns ImGui's draw data into GL calls. Init builds the program, a vertex array and its two
// buffers; UploadFonts makes the atlas texture and gives its id to the atlas, from where it
// reaches the draw commands. Render refills the buffers for each list and draws the commands in
// order, so later shapes cover earlier ones. Init has to succeed before Render, and the GL context
// must be current throughout. Attribute numbers 0, 2 and 3 in this shader match those Init
// enables.
const char* kUiVs = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform vec2 u_scale;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  // Window pixels (origin top left) to clip space.
  gl_Position = vec4(a_position * u_scale + vec2(-1.0, 1.0), 0.0, 1.0);
}
)";

// The bias is added to the mipmap level: a glyph that would be sampled at level 1.5 is sampled at
// 0.8.
const char* kUiFs = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
// A little sharper than plain trilinear: text is baked large and mostly drawn small.
void main() { fragColor = v_color * texture(u_texture, v_uv, -0.7); }
)";

}  // namespace

UiDrawListRenderer::~UiDrawListRenderer() { Release(); }

// The ids are zeroed so that a second call, the destructor's included, deletes nothing. The
// program is left alone and goes with its own destructor.
void UiDrawListRenderer::Release() {
  if (fontTexture) glDeleteTextures(1, &fontTexture);
  if (ibo) glDeleteBuffers(1, &ibo);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
  fontTexture = ibo = vbo = vao = 0;
}

bool UiDrawListRenderer::Init(std::string& error) {
  if (!program.Build(kUiVs, kUiFs, error)) return false;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  // Order matters here: the index buffer binding is recorded in the bound vertex array, and each
  // attribute pointer below takes the vertex buffer bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(3);
  // Normalised, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  return true;
}

void UiDrawListRenderer::UploadFonts(ImFontAtlas& atlas) {
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // The pixels belong to the atlas and are gone after ClearTexData, so the upload has to come
  // between the two.
  atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
  if (!fontTexture) glGenTextures(1, &fontTexture);
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  // Glyphs are baked large and mostly drawn smaller: mipmaps keep small text smooth.
  MipChain::Upload(pixels, w, h, 1, GL_R8, GL_RED);
  // Coverage in red reads as white with that alpha, so the atlas's solid white pixel (used for
  // every filled shape) and the glyphs both come out right under the vertex colour.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  // Render turns this value back into a GL texture name for each command.
  atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture)));
  atlas.ClearTexData();
}

void UiDrawListRenderer::Render(const ImDrawData& data, int fbWidth, int fbHeight) {
  // Zero display sizes would be divided by below, and an empty framebuffer has nothing to draw.
  if (fbWidth <= 0 || fbHeight <= 0 || data.DisplaySize.x <= 0 || data.DisplaySize.y <= 0) return;
  glViewport(0, 0, fbWidth, fbHeight);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has a source factor of one so that coverage adds up properly: 0.5 drawn over an empty
  // target leaves 0.5, where the colour's factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_SCISSOR_TEST);
  program.Use();
  // The negative y turns the picture upright. On a 1280 x 720 display x = 640 gives 640 * 2 / 1280
  // - 1 = 0, the middle, and y = 720 gives 720 * -2 / 720 + 1 = -1, the bottom edge.
  program.Set("u_scale", Vec2(2.0f / data.DisplaySize.x, -2.0f / data.DisplaySize.y));
  program.Set("u_texture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  // Clip rectangles are in display units; the framebuffer may have more pixels (high density).
  const float sx = static_cast<float>(fbWidth) / data.DisplaySize.x, sy = static_cast<float>(fbHeight) / data.DisplaySize.y;
  const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    // Each list replaces the contents of both buffers, so its indices and offsets count from their
    // start: an IdxOffset of 300 with 2-byte indices begins at byte 600.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) {
        // ImDrawCallback_ResetRenderState is a marker value and not a function, so it must not be
        // called.
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
        continue;
      }
      const float x0 = (cmd.ClipRect.x - data.DisplayPos.x) * sx, y0 = (cmd.ClipRect.y - data.DisplayPos.y) * sy;
      const float x1 = (cmd.ClipRect.z - data.DisplayPos.x) * sx, y1 = (cmd.ClipRect.w - data.DisplayPos.y) * sy;
      // glScissor rejects negative sizes, so inverted clips have to stop here.
      if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
      // GL counts scissor rows from the bottom. With 1440 rows at scale 2, a clip from 100 to 200
      // gives y0 = 200 and y1 = 400, so the box starts at 1440 - 400 = 1040 and is 200 high.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(fbHeight) - y1), static_cast<GLsizei>(x1 - x0),
                static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      // Without RendererHasVtxOffset ImGui keeps every list's indices within 16 bits, so the
      // vertex offset is always zero and plain glDrawElements does.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                     reinterpret_cast<void*>(static_cast<intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))));
    }
  }
  // Left on, the last command's box would also cut later clears and draws.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace rr
