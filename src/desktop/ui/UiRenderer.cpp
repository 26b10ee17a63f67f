// UI drawing on ImGui draw lists.
#include "desktop/ui/UiRenderer.h"
#include "desktop/ui/UiShapeDrawing.h"
#include "platform/ui/ShapeList.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <vector>

#include "desktop/render/TextureCache.h"
#include "desktop/ui/UiDrawListRenderer.h"
#include "desktop/ui/UiFontAtlas.h"
#include "desktop/ui/UiFrameChange.h"
#include "desktop/ui/UiIcons.h"
#include "platform/core/World.h"
#include "platform/render/GeneratedSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace rr {
namespace {

// Goes through the ImGui style, so the style's global alpha is applied as well and a context must
// exist when this runs.
ImU32 ToU32(const Color& c) { return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a)); }
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
ImVec2 V(Vec2 v) { return {v.x, v.y}; }

// The point where a ray from the rect's centre at `angle` (0 up, clockwise) leaves the rect.
Vec2 RectEdge(const UiRect& r, float angle) {
  // Scales the direction until it meets the nearer pair of sides. In a 200 by 100 rect, angle 0
  // gives d = (0, -1) and ty = 50, the middle of the top edge; a quarter turn gives tx = 100, the
  // middle of the right edge.
  const Vec2 c = r.Center(), h = r.Size() * 0.5f;
  const Vec2 d{std::sin(angle), -std::cos(angle)};
  // A ray parallel to an axis never meets that pair of sides; FLT_MAX lets the other axis win the
  // min below and avoids a division by zero.
  const float tx = std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : FLT_MAX;
  const float ty = std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : FLT_MAX;
  return c + d * std::min(tx, ty);
}

// A filled pie of the rect from the top, clockwise or not, textured or plain (uv from position).
void RadialFill(ImDrawList* dl, const UiRect& r, float amount, bool clockwise, ImU32 col, ImTextureID tex, Vec2 uv0,
                Vec2 uv1) {
  if (amount <= 0.0f) return;
  // Half a turn takes 32 triangles and a full one 64; small amounts still get 4.
  const int steps = std::max(4, static_cast<int>(64 * amount));
  const float total = 6.2831853f * std::min(amount, 1.0f) * (clockwise ? 1.0f : -1.0f);
  auto uvOf = [&](Vec2 p) { return uv0 + (p - r.min) / r.Size() * (uv1 - uv0); };
  const Vec2 c = r.Center();
  if (tex) dl->PushTextureID(tex);
  // Plain fills sample the font atlas's white pixel, so the vertex colour comes out unaltered.
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  // The reservation must match what the loop writes exactly: three vertices and three indices for
  // each step, as no vertex is shared.
  dl->PrimReserve(steps * 3, steps * 3);
  for (int i = 0; i < steps; ++i) {
    const Vec2 a = RectEdge(r, total * static_cast<float>(i) / static_cast<float>(steps));
    const Vec2 b = RectEdge(r, total * static_cast<float>(i + 1) / static_cast<float>(steps));
    for (Vec2 p : {c, a, b}) {
      // Read before PrimWriteVtx, which advances the counter; taken afterwards it would name the
      // next vertex.
      const ImDrawIdx idx = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
      dl->PrimWriteVtx(V(p), tex ? V(uvOf(p)) : white, col);
      dl->PrimWriteIdx(idx);
    }
  }
  if (tex) dl->PopTextureID();
}

// The part of the rect a horizontal or vertical fill keeps.
UiRect LinearFill(const UiRect& r, FillMethod m, int origin, float amount) {
  UiRect out = r;
  // With a rect from x = 100 to 300 and amount 0.25, a horizontal fill keeps 100 to 150 for origin
  // 0 and 250 to 300 for any other origin. Other fill methods return the rect whole.
  const float a = std::clamp(amount, 0.0f, 1.0f);
  if (m == FillMethod::Horizontal) {
    if (origin == 0) out.max.x = r.min.x + r.Size().x * a;
    else out.min.x = r.max.x - r.Size().x * a;
  } else if (m == FillMethod::Vertical) {
    // Origin 0 fills from the bottom up.
    if (origin == 0) out.min.y = r.max.y - r.Size().y * a;
    else out.max.y = r.min.y + r.Size().y * a;
  }
  return out;
}

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures) : textures(textures), change(std::make_unique<UiFrameChange>()) {}
UiRenderer::~UiRenderer() { Shutdown(); }

bool UiRenderer::Init(const std::string& fontDir, std::string& warning) { return Init(UiFontAtlas::Build(fontDir), warning); }

bool UiRenderer::Init(std::unique_ptr<UiFontAtlas> baked, std::string& warning) {
  // Nothing has been created yet, so there is nothing to undo and Shutdown stays a no-op.
  if (!baked) {
    warning = "cannot start the UI renderer: no fonts";
    return false;
  }
  // Stored before the context is created, since the context draws with this atlas for its whole
  // life.
  fonts = std::move(baked);
  IMGUI_CHECKVERSION();
  // The context draws with the atlas baked beforehand and leaves it to us.
  ImGui::CreateContext(&fonts->Atlas());
  ImGuiIO& io = ImGui::GetIO();
  // No settings files, no cursor changes: ImGui only draws here.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  io.BackendRendererName = "rigrun";
  regular = fonts->Regular();
  bold = fonts->Bold();
  warning = fonts->Warning();
  gl = std::make_unique<UiDrawListRenderer>();
  std::string error;
  // A failure is undone by hand here: initialised is still false, so Shutdown would return without
  // destroying the context.
  if (!gl->Init(error)) {
    warning = "cannot start the UI renderer: " + error;
    gl.reset();
    ImGui::DestroyContext();
    fonts.reset();
    return false;
  }
  // The smaller levels are read during the upload, so they can only be released after it.
  gl->UploadFonts(*io.Fonts, &fonts->SmallerLevels());
  fonts->ReleaseSmallerLevels();
  ImGui::StyleColorsDark();
  initialised = true;
  return true;
}

void UiRenderer::Shutdown() {
  // Makes a second call harmless, such as the destructor's after an explicit Shutdown, and covers
  // a renderer whose Init failed or never ran.
  if (!initialised) return;
  gl.reset();
  ImGui::DestroyContext();
  fonts.reset();  // after the context that drew with it
  initialised = false;
}

void UiRenderer::SetUiCache(bool on) {
  // Before Init there is no renderer to tell, and the request is dropped rather than remembered.
  if (gl) gl->SetCaching(on);
}

// The pointer reaches into the GL renderer, so it must not be kept past Shutdown.
const UiTileCache* UiRenderer::LayerTiles() const { return gl ? &gl->Tiles() : nullptr; }

void UiRenderer::Begin(Vec2 windowSize) {
  textures.BeginFrame();
  ImGuiIO& io = ImGui::GetIO();
  // Held to at least one unit each way, so a window of zero size still gives ImGui a usable
  // display.
  io.DisplaySize = ImVec2(std::max(1.0f, windowSize.x), std::max(1.0f, windowSize.y));
  io.DeltaTime = 1.0f / 60.0f;  // ImGui only draws here: its own clock drives nothing we show
  ImGui::NewFrame();
}

// Closes the frame opened by Begin and builds the draw data that Changed and Draw read; no GL
// happens here.
void UiRenderer::EndLayout() { ImGui::Render(); }

bool UiRenderer::Changed() {
  const ImDrawData* data = ImGui::GetDrawData();
  // The texture count is only compared here and stored in Draw, so a texture change in a frame
  // that skips Draw is still reported on the next one.
  return textures.Changes() != textureChanges || !data || change->Changed(*data);
}

void UiRenderer::Draw(Vec2 framebufferSize, const std::function<void()>& under) {
  // The tile hashes cover a texture's id but not its pixels, so new contents behind the same id
  // would go unnoticed unless the cache is dropped.
  if (textures.Changes() != textureChanges) {
    textureChanges = textures.Changes();
    gl->InvalidateCache();
  }
  change->Keep();
  // Without draw data the callback still runs, so what it draws does not depend on there being a
  // UI.
  if (const ImDrawData* data = ImGui::GetDrawData())
    gl->Render(*data, static_cast<int>(framebufferSize.x), static_cast<int>(framebufferSize.y), under);
  else if (under)
    under();
}

void UiRenderer::DrawWorld(World& world, Vec2 windowSize) {
  drawn = 0;
  // All elements share one draw list, so the order Collect returns them in is the order they are
  // painted; the background list also lies beneath any ImGui windows added by `extra`.
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  for (const UiElement& e : UiLayout::Collect(world, windowSize)) {
    const UiRect r = e.WindowRect();
    // The absolute value keeps text sizes, radii and line widths positive when an element is
    // mirrored by a negative scale.
    const float unitPx = e.pixelsPerUnit * std::abs(e.scale.y);
    // Both sides must be empty to skip; an element with only one zero side still goes on to its
    // components.
    if (r.Size().x <= 0.0f && r.Size().y <= 0.0f) continue;
    // A group faded out draws nothing (and lays nothing over the 3D view); one fading has the
    // alpha of what it just drew scaled.
    if (e.alpha <= 0.0f) continue;
    // Everything this element appends comes after this index, which is how the fade below finds
    // its vertices without touching earlier elements.
    const int firstVertex = dl->VtxBuffer.Size;
    // Components paint in their own order, so one listed later on the same object covers an
    // earlier one.
    for (const auto& c : e.object->Components()) {
      if (!c->IsLive()) continue;
      if (auto* img = dynamic_cast<const Image*>(c.get())) {
        Color tint{};
        if (auto* b = e.object->GetComponent<Button>()) tint = b->StateColor();
        DrawImage(dl, *img, r, unitPx, tint);
        // Counts components handed to a draw method, including those it then leaves out, such as
        // an image with zero alpha.
        ++drawn;
      } else if (auto* txt = dynamic_cast<const Text*>(c.get())) {
        DrawText(dl, *txt, r, unitPx);
        ++drawn;
      } else if (auto* s = dynamic_cast<const Slider*>(c.get())) {
        DrawSlider(dl, *s, r);
        ++drawn;
      } else if (auto* shapes = dynamic_cast<const ShapeList*>(c.get())) {
        DrawUiShapes(dl, *shapes, r, unitPx);
        ++drawn;
      }
    }
    if (e.alpha < 1.0f)
      for (int i = firstVertex; i < dl->VtxBuffer.Size; ++i) {
        // Only the alpha byte changes: 200 at a group alpha of 0.5 becomes 100, with red, green
        // and blue kept.
        ImU32& col = dl->VtxBuffer[i].col;
        const auto a = static_cast<ImU32>(std::lround(static_cast<float>((col >> IM_COL32_A_SHIFT) & 0xffu) * e.alpha));
        col = (col & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
      }
  }
}

void UiRenderer::DrawImage(ImDrawList* dl, const Image& img, const UiRect& rIn, float unitPx, Color tint) {
  const Color color = Mul(img.color, tint);
  if (color.a <= 0.0f) return;
  const ImU32 col = ToU32(color);
  UiRect r = rIn;
  const bool filled = img.fillMethod != FillMethod::None;
  const float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
  if (filled && amount <= 0.0f) return;
  const std::string& sprite = img.sprite;

  // A picture file.
  if (!sprite.empty() && !sprite.starts_with("ui/")) {
    // The lookup has three outcomes: a texture to draw now, one still pending, or none, which is
    // warned about and may fall through to the plain panel below.
    const TextureCache::Entry& tex = textures.Sprite(sprite);
    if (tex.id) {
      // Shrinks r to the largest centred rect of the picture's shape: a 50 by 50 picture in 200 by
      // 100 gets s = min(4, 2) = 2 and becomes 100 by 100. Fills are then measured on the fitted
      // rect.
      if (img.preserveAspect && tex.size.x > 0 && tex.size.y > 0) {
        const float s = std::min(r.Size().x / tex.size.x, r.Size().y / tex.size.y);
        const Vec2 half = tex.size * s * 0.5f, c = r.Center();
        r = {c - half, c + half};
      }
      const ImTextureID id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex.id));
      if (filled && img.fillMethod == FillMethod::Radial360) {
        RadialFill(dl, r, amount, img.fillClockwise, col, id, {0, 0}, {1, 1});
      } else {
        const UiRect part = filled ? LinearFill(r, img.fillMethod, img.fillOrigin, amount) : r;
        // The uvs are cut along with the rect, so a partial fill reveals part of the picture
        // instead of squeezing it: a quarter from the left shows u from 0 to 0.25.
        const Vec2 uv0 = (part.min - r.min) / r.Size(), uv1 = (part.max - r.min) / r.Size();
        dl->AddImage(id, V(part.min), V(part.max), V(uv0), V(uv1), col);
      }
      return;
    }
    if (tex.pending) return;  // painted in a later frame
    // insert reports true only for a new name, so a missing sprite is logged once and not every
    // frame.
    if (warnedSprites.insert(sprite).second) {
      img.GetWorld().log.Warning("UI sprite not found: " + sprite);
    }
    // A picture the game failed to paint leaves its place empty rather than a blank panel.
    if (GeneratedSprites::IsGenerated(sprite)) return;
  }

  // Linear fills clip the whole shape instead of resizing it, so corners and icons keep their
  // full-size form. A pie is no rectangle and is handled in the branches below.
  const bool clip = filled && img.fillMethod != FillMethod::Radial360;
  if (clip) {
    const UiRect part = LinearFill(r, img.fillMethod, img.fillOrigin, amount);
    dl->PushClipRect(V(part.min), V(part.max), true);
  }
  // The last condition catches picture files that were not found; they become a plain panel in the
  // image's colour.
  if (sprite.empty() || sprite == "ui/rounded" || (!sprite.starts_with("ui/") && !sprite.empty())) {
    // Capped at half the shorter side: a radius of 30 pixels on a 200 by 40 rect becomes 20,
    // giving round ends.
    const float radius = std::min(img.cornerRadius * unitPx, std::min(r.Size().x, r.Size().y) * 0.5f);
    if (filled && img.fillMethod == FillMethod::Radial360)
      RadialFill(dl, r, amount, img.fillClockwise, col, nullptr, {}, {});
    else
      dl->AddRectFilled(V(r.min), V(r.max), col, radius);
  } else if (sprite == "ui/shadow") {
    // Same colour with zero alpha, so the gradient from clear at the top to full at the bottom
    // changes only in opacity.
    const ImU32 clear = ToU32({color.r, color.g, color.b, 0.0f});
    dl->AddRectFilledMultiColor(V(r.min), V(r.max), clear, clear, col, col);
  } else if (filled && img.fillMethod == FillMethod::Radial360 && sprite == "ui/circle") {
    const Vec2 c = r.Center();
    const float rad = std::min(r.Size().x, r.Size().y) * 0.5f;
    // ImGui measures angles from the right, clockwise on screen, so minus a quarter turn is the
    // top. Amount 0.25 clockwise sweeps from the top to the right.
    const float a0 = -1.5707963f, a1 = a0 + 6.2831853f * amount * (img.fillClockwise ? 1.0f : -1.0f);
    dl->PathLineTo(V(c));
    dl->PathArcTo(V(c), rad, a0, a1, 48);
    dl->PathFillConvex(col);
  } else if (!UiIcons::Draw(dl, sprite, r.min.x, r.min.y, r.max.x, r.max.y, col)) {
    if (warnedSprites.insert(sprite).second)
      img.GetWorld().log.Warning("unknown built-in sprite: " + sprite);
    dl->AddRectFilled(V(r.min), V(r.max), col, img.cornerRadius * unitPx);
  }
  // No branch since the push returns early, which keeps ImGui's clip stack balanced.
  if (clip) dl->PopClipRect();
}

void UiRenderer::DrawText(ImDrawList* dl, const Text& t, const UiRect& r, float unitPx) {
  if (t.text.empty() || t.color.a <= 0.0f) return;
  ImFont* font = t.bold ? bold : regular;
  float px = t.fontSize * unitPx;
  if (px < 1.0f) return;
  const float width = r.Size().x;
  const char* begin = t.text.c_str();
  const char* end = begin + t.text.size();

  // Break into lines: at newlines, and at the width when wrapping.
  auto layout = [&](float size, std::vector<std::pair<const char*, const char*>>& lines) {
    lines.clear();
    const char* s = begin;
    // Includes end itself, so text finishing in a newline gets an empty last line: "a\n" yields
    // "a" and "".
    while (s <= end) {
      const char* nl = std::find(s, end, '\n');
      if (t.wrap && width > 0) {
        const char* ls = s;
        while (ls < nl) {
          const char* wrapAt = font->CalcWordWrapPositionA(size / font->FontSize, ls, nl, width);
          // Forces at least one byte of progress, so a width too narrow for anything cannot loop
          // forever.
          if (wrapAt <= ls) wrapAt = ls + 1;
          lines.emplace_back(ls, wrapAt);
          ls = wrapAt;
          while (ls < nl && *ls == ' ') ++ls;
        }
        // The loop above adds nothing for a blank line; this keeps its height.
        if (s == nl) lines.emplace_back(s, s);
      } else {
        lines.emplace_back(s, nl);
      }
      if (nl == end) break;
      s = nl + 1;
    }
  };
  std::vector<std::pair<const char*, const char*>> lines;
  auto measure = [&](float size) {
    layout(size, lines);
    float w = 0;
    for (auto& [a, b] : lines) w = std::max(w, font->CalcTextSizeA(size, FLT_MAX, 0.0f, a, b).x);
    // The height assumes one font size per line, matching the step of y when drawing.
    return Vec2(w, size * static_cast<float>(lines.size()));
  };
  Vec2 extent = measure(px);
  if (t.shrinkToFit) {
    // Each round lays the text out again, because a smaller size can wrap differently. Text 400
    // wide at 40 px in a 200 wide rect gets factor 0.5 and becomes 20 px. The 0.95 cap makes every
    // round shrink noticeably, down to 6 px at the least.
    for (int i = 0; i < 12 && (extent.x > r.Size().x || extent.y > r.Size().y) && px > 6.0f; ++i) {
      const float fx = extent.x > 0 ? r.Size().x / extent.x : 1.0f, fy = extent.y > 0 ? r.Size().y / extent.y : 1.0f;
      px = std::max(6.0f, px * std::min({fx, fy, 0.95f}));
      extent = measure(px);
    }
  }
  const int a = static_cast<int>(t.alignment);
  // The alignment's value counts row by row: 5 gives column 2 and row 1, right and vertically
  // centred.
  const int col = a % 3, row = a / 3;  // 0 left/top, 1 centre, 2 right/bottom
  float y = row == 0 ? r.min.y : row == 1 ? r.Center().y - extent.y * 0.5f : r.max.y - extent.y;
  const ImU32 main = ToU32(t.color);
  const float ow = t.outlineWidth * unitPx;
  const ImU32 outline = ToU32(t.outlineColor);
  for (auto& [lb, le] : lines) {
    // Measured line by line, so each line is centred or right-aligned by its own width.
    const float lw = font->CalcTextSizeA(px, FLT_MAX, 0.0f, lb, le).x;
    const float x = col == 0 ? r.min.x : col == 1 ? r.Center().x - lw * 0.5f : r.max.x - lw;
    if (ow > 0.0f && t.outlineColor.a > 0.0f) {
      // The outline is eight copies at 45 degree steps, laid down before the main text so that it
      // stays underneath.
      for (int i = 0; i < 8; ++i) {
        const float ang = static_cast<float>(i) * 0.785398f;
        dl->AddText(font, px, ImVec2(x + std::cos(ang) * ow, y + std::sin(ang) * ow), outline, lb, le);
      }
    }
    dl->AddText(font, px, ImVec2(x, y), main, lb, le);
    y += px;
  }
}

void UiRenderer::DrawSlider(ImDrawList* dl, const Slider& s, const UiRect& r) {
  const float h = r.Size().y;
  const float trackH = std::max(4.0f, h * 0.32f);
  const float knob = h * 0.5f;
  // The track is inset by half the height so the handle stays inside the rect at both ends. A rect
  // 200 wide and 40 high runs from 20 to 180, and a value of 0.25 puts the handle at 60.
  const float x0 = r.min.x + knob, x1 = r.max.x - knob;
  const float cy = r.Center().y;
  const float alpha = s.interactable ? 1.0f : 0.5f;
  auto faded = [&](Color c) {
    c.a *= alpha;
    return ToU32(c);
  };
  const float v = std::clamp(s.NormalizedValue(), 0.0f, 1.0f);
  const float xv = x0 + (x1 - x0) * v;
  // Both bars reach half a track height past their end points, which centres the round caps on
  // those points.
  dl->AddRectFilled(ImVec2(x0 - trackH * 0.5f, cy - trackH * 0.5f), ImVec2(x1 + trackH * 0.5f, cy + trackH * 0.5f),
                    faded(s.trackColor), trackH * 0.5f);
  dl->AddRectFilled(ImVec2(x0 - trackH * 0.5f, cy - trackH * 0.5f), ImVec2(xv + trackH * 0.5f, cy + trackH * 0.5f),
                    faded(s.fillColor), trackH * 0.5f);
  // Painted from the bottom up: a slightly lowered shadow, the handle, then its ring in the fill
  // colour.
  dl->AddCircleFilled(ImVec2(xv, cy + knob * 0.08f), knob * 0.98f, faded({0, 0, 0, 0.25f}), 32);
  dl->AddCircleFilled(ImVec2(xv, cy), knob * 0.9f, faded(s.handleColor), 32);
  dl->AddCircle(ImVec2(xv, cy), knob * 0.9f, faded(s.fillColor), 32, std::max(2.0f, knob * 0.12f));
}

}  // namespace rr
