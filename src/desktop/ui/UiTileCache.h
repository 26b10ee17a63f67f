// Which parts of the UI picture changed since the last frame. The window is cut into square
// tiles; each tile keeps a hash of every triangle that can touch it (its vertices, texture and
// clip rect, in drawing order), so a tile whose hash is unchanged holds exactly the pixels it held
// before. The renderer keeps the UI in a texture of its own, redraws only the changed tiles into
// it and lays the covered tiles over the 3D view; when most of the UI changes every frame it draws
// straight into the window instead.
//
// Reading the layer back costs a software renderer far more per pixel than filling a large shape
// of one colour does, so large plain triangles (one colour or a gradient, drawn with the white
// texel of the font atlas) that nothing of the layer lies under are drawn straight into the window
// every frame and left out of the layer: a tint over the whole screen costs a fill instead of a
// read of every pixel. Small triangles (the edges of rounded panels, rings, glyphs) stay in the
// layer: drawn again, each would cost about as much as reading back the pixels it covers.
#pragma once

#include <imgui.h>

#include <cstdint>
#include <vector>

namespace rr {

// A rectangle of framebuffer pixels, origin top left, `x1`/`y1` excluded.
struct UiPixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const UiPixelRect&) const = default;
};

class UiTileCache {
 public:
  static constexpr int kTile = 64;
  // What is laid over the window follows the UI's outline more closely than what is redrawn
  // (8 px cells lay an eighth fewer pixels over the 3D view of a level than 16 px cells).
  static constexpr int kCover = 8;
  // The pixels a plain triangle covers at least to be drawn straight (a software renderer's tile).
  static constexpr int kStraightArea = 64 * 64;
  enum class Mode { Direct, Cached };
  // Where a draw command's triangles went in Cached mode: `layerCount` indices from `layerFirst`
  // into the layer, `straightCount` from `straightFirst` straight into the window (offsets into
  // Indices() of the command's list); and `redrawCount` from `redrawFirst` into RedrawIndices(),
  // its layer triangles that touch a changed tile.
  struct Split {
    unsigned layerFirst = 0, layerCount = 0, straightFirst = 0, straightCount = 0, redrawFirst = 0, redrawCount = 0;
  };

  // The texture and texel whose triangles are plain (ImGui's font atlas and its white pixel);
  // until set, every triangle goes into the layer.
  void SetPlain(ImTextureID texture, ImVec2 whiteUv) {
    plainTexture = texture;
    plainUv = whiteUv;
    hasPlain = true;
  }

  // Looks at this frame's draw data for a framebuffer of `width` x `height` pixels (the draw
  // data's display size maps onto it). In Cached mode, Redraw() are the rects to clear and draw
  // again in the cached picture and Shown() the rects of it to lay over the window.
  Mode Plan(const ImDrawData& data, int width, int height);
  // The cached picture no longer matches what was planned (its texture was lost or a texture the
  // UI uses changed): the next frame that caches redraws all of it.
  void Invalidate() { valid = false; }

  const std::vector<UiPixelRect>& Redraw() const { return redraw; }
  const std::vector<UiPixelRect>& Shown() const { return shown; }
  // In Cached mode, the indices of each draw list regrouped by Splits(), which has one entry for
  // every command of every list in order.
  const std::vector<std::vector<ImDrawIdx>>& Indices() const { return indices; }
  // In Cached mode, the layer triangles of each draw list that touch a changed tile, the only ones
  // with pixels in Redraw() (the driver need not take the rest through its pipeline to find that
  // out), grouped by command as Splits() say.
  const std::vector<std::vector<ImDrawIdx>>& RedrawIndices() const { return redrawIndices; }
  const std::vector<Split>& Splits() const { return splits; }
  bool AnyStraight() const { return anyStraight; }
  // The share of the window the layer's outline covered in the last plan (0 before one).
  float CoveredShare() const { return coveredShare; }
  // Since the start: frames drawn straight, frames from the cache, and tiles redrawn in those.
  int DirectFrames() const { return directFrames; }
  int CachedFrames() const { return cachedFrames; }
  long RedrawnTiles() const { return redrawnTiles; }

 private:
  void Rects(const std::vector<uint8_t>& marked, int columns, int rowCount, int size, std::vector<UiPixelRect>& out) const;
  // The tiles a layer triangle touches, inclusive.
  struct TileBox {
    int x0, y0, x1, y1;
  };
  bool TouchesChanged(const TileBox& box) const;
  void GroupRedraw(const ImDrawData& data);

  int width = 0, height = 0, cols = 0, rows = 0, coverCols = 0, coverRows = 0;
  bool valid = false;
  int directFrames = 0, cachedFrames = 0;
  long redrawnTiles = 0;
  std::vector<uint64_t> hashes, next;
  std::vector<uint8_t> covered, changed, fine;
  std::vector<UiPixelRect> redraw, shown;
  ImTextureID plainTexture{};
  ImVec2 plainUv{};
  bool hasPlain = false, anyStraight = false;
  float coveredShare = 0.0f;
  std::vector<std::vector<ImDrawIdx>> indices, redrawIndices;
  std::vector<TileBox> boxes;  // of every layer triangle, in the order of the splits
  std::vector<ImDrawIdx> straight;  // one command's, while it is split
  std::vector<Split> splits;
};

}  // namespace rr
