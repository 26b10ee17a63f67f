/*
 * Decides for each frame whether the UI can come from a cached layer and which parts of that layer
 * must be drawn again. Plan walks the draw commands once, sorts visible triangles into layer and
 * straight ones, and hashes the layer ones into every tile they may touch. Comparing those hashes
 * with the previous frame's gives the changed tiles, and their number picks Direct or Cached mode.
 * For Cached, Rects merges tiles into pixel rectangles and GroupRedraw selects the triangles to
 * repeat, relying on the exact order in which Plan filled its lists.
 */
#include "desktop/ui/UiTileCache.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rr {
namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
  // splitmix64's finaliser over the running hash: order matters, so a tile whose triangles are
  // drawn in another order counts as changed.
  uint64_t z = h + v + 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Packs up to eight bytes, zero-padded, so floats are compared by their bits rather than by value.
uint64_t Bits(const void* p, size_t n) {
  uint64_t v = 0;
  std::memcpy(&v, p, std::min(n, sizeof v));
  return v;
}

uint64_t VertexHash(uint64_t h, const ImDrawVert& v) {
  h = Mix(h, Bits(&v.pos, sizeof v.pos));
  h = Mix(h, Bits(&v.uv, sizeof v.uv));
  return Mix(h, static_cast<uint64_t>(v.col));
}

// Half the cross product of two edges, in draw-list units; the caller scales it to pixels.
float TriangleArea(const ImDrawVert& a, const ImDrawVert& b, const ImDrawVert& c) {
  return 0.5f * std::abs((b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y));
}

bool IsAt(const ImDrawVert& v, ImVec2 uv) { return v.uv.x == uv.x && v.uv.y == uv.y; }

// A tile that has never been drawn: differs from any hash of real triangles in practice and
// from the hash of an empty tile (zero).
constexpr uint64_t kUnknown = 0x5a5a5a5a5a5a5a5aULL;

}  // namespace

UiTileCache::Mode UiTileCache::Plan(const ImDrawData& data, int w, int h) {
  redraw.clear();
  shown.clear();
  if (w != width || h != height) {
    width = w;
    height = h;
    // Rounds up so that a partly filled last tile counts: a width of two tiles plus one pixel
    // gives three columns.
    cols = (w + kTile - 1) / kTile;
    rows = (h + kTile - 1) / kTile;
    coverCols = (w + kCover - 1) / kCover;
    coverRows = (h + kCover - 1) / kCover;
    // With unknown hashes every tile counts as changed after a resize, empty ones included.
    hashes.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), kUnknown);
    valid = false;
  }
  const size_t tiles = hashes.size();
  next.assign(tiles, 0);
  covered.assign(tiles, 0);
  changed.assign(tiles, 0);
  fine.assign(static_cast<size_t>(coverCols) * static_cast<size_t>(coverRows), 0);
  // Leaves before the divisions by the display size below.
  if (tiles == 0 || data.DisplaySize.x <= 0 || data.DisplaySize.y <= 0) {
    valid = false;
    return Mode::Direct;
  }
  const float sx = static_cast<float>(w) / data.DisplaySize.x, sy = static_cast<float>(h) / data.DisplaySize.y;
  bool callback = false;
  anyStraight = false;
  splits.clear();
  boxes.clear();
  indices.resize(static_cast<size_t>(std::max(0, data.CmdListsCount)));
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    std::vector<ImDrawIdx>& out = indices[static_cast<size_t>(n)];
    out.clear();
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      // Every command gets a Split, even a callback or one clipped away, because GroupRedraw steps
      // through them in parallel with the command buffers.
      Split& split = splits.emplace_back();
      split.layerFirst = static_cast<unsigned>(out.size());
      // The command's layer triangles, then its straight ones.
      struct Close {
        Split& split;
        std::vector<ImDrawIdx>& out;
        std::vector<ImDrawIdx>& straight;
        // Running as a destructor, this also closes the command on each `continue`. With
        // layerFirst 12 and 30 indices in `out`, layerCount is 18 and the straight triangles are
        // appended from 30.
        ~Close() {
          split.layerCount = static_cast<unsigned>(out.size()) - split.layerFirst;
          split.straightFirst = static_cast<unsigned>(out.size());
          split.straightCount = static_cast<unsigned>(straight.size());
          out.insert(out.end(), straight.begin(), straight.end());
          straight.clear();
        }
      } close{split, out, straight};
      if (cmd.UserCallback) {
        // Whatever a callback draws is not in the vertices: it cannot be told unchanged.
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) callback = true;
        continue;
      }
      const float cx0 = (cmd.ClipRect.x - data.DisplayPos.x) * sx, cy0 = (cmd.ClipRect.y - data.DisplayPos.y) * sy;
      const float cx1 = (cmd.ClipRect.z - data.DisplayPos.x) * sx, cy1 = (cmd.ClipRect.w - data.DisplayPos.y) * sy;
      if (cx1 <= cx0 || cy1 <= cy0) continue;
      const bool plainTexture = hasPlain && cmd.GetTexID() == this->plainTexture;
      // The texture and the clip rect go into every triangle's hash, since the same vertices look
      // different under another of either.
      uint64_t cmdHash = Mix(0, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(cmd.GetTexID())));
      cmdHash = Mix(cmdHash, Bits(&cmd.ClipRect.x, 8));
      cmdHash = Mix(cmdHash, Bits(&cmd.ClipRect.z, 8));
      for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
        const ImDrawVert* v[3];
        for (int k = 0; k < 3; ++k) v[k] = &list->VtxBuffer[static_cast<int>(list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i) + k] + cmd.VtxOffset)];
        // A triangle with no alpha at any corner leaves every pixel as it was (a group faded out to
        // nothing, a tint at zero): it neither changes a tile nor needs laying over the 3D view.
        if (((v[0]->col | v[1]->col | v[2]->col) & IM_COL32_A_MASK) == 0) continue;
        float x0 = std::min({v[0]->pos.x, v[1]->pos.x, v[2]->pos.x}), x1 = std::max({v[0]->pos.x, v[1]->pos.x, v[2]->pos.x});
        float y0 = std::min({v[0]->pos.y, v[1]->pos.y, v[2]->pos.y}), y1 = std::max({v[0]->pos.y, v[1]->pos.y, v[2]->pos.y});
        // In pixels, a pixel wider on every side than the triangle, cut to the clip rect.
        x0 = std::max((x0 - data.DisplayPos.x) * sx - 1.0f, cx0);
        y0 = std::max((y0 - data.DisplayPos.y) * sy - 1.0f, cy0);
        x1 = std::min((x1 - data.DisplayPos.x) * sx + 1.0f, cx1);
        y1 = std::min((y1 - data.DisplayPos.y) * sy + 1.0f, cy1);
        // Written as a negated test so that a NaN bound is rejected too.
        if (!(x1 > x0 && y1 > y0) || x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(w) || y0 >= static_cast<float>(h)) continue;
        const int fx0 = std::clamp(static_cast<int>(std::floor(x0)) / kCover, 0, coverCols - 1);
        const int fy0 = std::clamp(static_cast<int>(std::floor(y0)) / kCover, 0, coverRows - 1);
        // The last pixel touched is ceil(x1) - 1, so a box ending exactly on a cell's border does
        // not spill into the next cell.
        const int fx1 = std::clamp((static_cast<int>(std::ceil(x1)) - 1) / kCover, 0, coverCols - 1);
        const int fy1 = std::clamp((static_cast<int>(std::ceil(y1)) - 1) / kCover, 0, coverRows - 1);
        const ImDrawIdx* idx = &list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)];
        // Only large untextured triangles qualify. Kept out of the layer, they add nothing to the
        // hashes, so a change in them redraws no tile.
        if (plainTexture && TriangleArea(*v[0], *v[1], *v[2]) * sx * sy >= static_cast<float>(kStraightArea) &&
            IsAt(*v[0], plainUv) && IsAt(*v[1], plainUv) && IsAt(*v[2], plainUv)) {
          // Straight into the window unless something of the layer lies under it already (it
          // would go under that instead of over it).
          bool underLayer = false;
          for (int fy = fy0; fy <= fy1 && !underLayer; ++fy) {
            const auto row = fine.begin() + static_cast<std::ptrdiff_t>(fy * coverCols);
            underLayer = std::find(row + fx0, row + fx1 + 1, uint8_t{1}) != row + fx1 + 1;
          }
          if (!underLayer) {
            straight.insert(straight.end(), idx, idx + 3);
            anyStraight = true;
            continue;
          }
        }
        out.insert(out.end(), idx, idx + 3);
        const int tx0 = std::clamp(static_cast<int>(std::floor(x0)) / kTile, 0, cols - 1);
        const int ty0 = std::clamp(static_cast<int>(std::floor(y0)) / kTile, 0, rows - 1);
        const int tx1 = std::clamp((static_cast<int>(std::ceil(x1)) - 1) / kTile, 0, cols - 1);
        const int ty1 = std::clamp((static_cast<int>(std::ceil(y1)) - 1) / kTile, 0, rows - 1);
        // One box for each layer triangle, in the order of the indices; GroupRedraw pairs them up
        // by counting.
        boxes.push_back({tx0, ty0, tx1, ty1});
        uint64_t tri = cmdHash;
        for (const ImDrawVert* p : v) tri = VertexHash(tri, *p);
        for (int ty = ty0; ty <= ty1; ++ty)
          for (int tx = tx0; tx <= tx1; ++tx) {
            const size_t t = static_cast<size_t>(ty) * static_cast<size_t>(cols) + static_cast<size_t>(tx);
            // The tile takes the hash of the whole triangle even if only its bounding box reaches
            // there. That can redraw a tile needlessly but does not miss a change.
            next[t] = Mix(next[t], tri);
            covered[t] = 1;
          }
        for (int fy = fy0; fy <= fy1; ++fy)
          std::fill_n(fine.begin() + static_cast<std::ptrdiff_t>(fy * coverCols + fx0), fx1 - fx0 + 1, uint8_t{1});
      }
    }
  }
  size_t changes = 0, cover = 0;
  for (size_t t = 0; t < tiles; ++t) {
    changed[t] = next[t] != hashes[t];
    changes += changed[t];
    cover += covered[t];
  }
  // Swapped before the mode is chosen, so a Direct frame also becomes the one the next frame is
  // compared with.
  hashes.swap(next);
  coveredShare = fine.empty() ? 0.0f
                              : static_cast<float>(std::count(fine.begin(), fine.end(), uint8_t{1})) / static_cast<float>(fine.size());
  // Caching pays while at most half of the UI changes from frame to frame.
  if (callback || cover == 0 || changes * 2 > cover) {
    valid = false;
    ++directFrames;
    return Mode::Direct;
  }
  // After a Direct frame or a resize the layer does not hold the last picture, so matching hashes
  // prove nothing and every tile is redrawn.
  if (!valid) std::fill(changed.begin(), changed.end(), 1);
  valid = true;
  ++cachedFrames;
  redrawnTiles += static_cast<long>(std::count(changed.begin(), changed.end(), uint8_t{1}));
  // Redrawing works on whole tiles, while the area to show comes from the separate coverage grid.
  Rects(changed, cols, rows, kTile, redraw);
  Rects(fine, coverCols, coverRows, kCover, shown);
  GroupRedraw(data);
  return Mode::Cached;
}

bool UiTileCache::TouchesChanged(const TileBox& box) const {
  // The box bounds are inclusive and were clamped to the grid in Plan, so no check is needed here.
  for (int ty = box.y0; ty <= box.y1; ++ty)
    for (int tx = box.x0; tx <= box.x1; ++tx)
      if (changed[static_cast<size_t>(ty) * static_cast<size_t>(cols) + static_cast<size_t>(tx)]) return true;
  return false;
}

void UiTileCache::GroupRedraw(const ImDrawData& data) {
  redrawIndices.resize(indices.size());
  size_t box = 0, command = 0;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const std::vector<ImDrawIdx>& from = indices[static_cast<size_t>(n)];
    std::vector<ImDrawIdx>& to = redrawIndices[static_cast<size_t>(n)];
    to.clear();
    for (int c = 0; c < data.CmdLists[n]->CmdBuffer.Size; ++c) {
      Split& split = splits[command++];
      split.redrawFirst = static_cast<unsigned>(to.size());
      // The box counter moves on for each layer triangle, kept or not; skipping one would pair all
      // later triangles with the wrong boxes. Kept triangles stay in drawing order, so overlaps
      // blend as before.
      for (unsigned i = 0; i < split.layerCount; i += 3)
        if (TouchesChanged(boxes[box++])) {
          const auto first = from.begin() + static_cast<std::ptrdiff_t>(split.layerFirst + i);
          to.insert(to.end(), first, first + 3);
        }
      split.redrawCount = static_cast<unsigned>(to.size()) - split.redrawFirst;
    }
  }
}

void UiTileCache::Rects(const std::vector<uint8_t>& marked, int columns, int rowCount, int size,
                        std::vector<UiPixelRect>& out) const {
  // Runs of marked tiles along each row, each run joined to the one above it when it spans the
  // same columns.
  for (int ty = 0; ty < rowCount; ++ty) {
    int tx = 0;
    while (tx < columns) {
      if (!marked[static_cast<size_t>(ty) * static_cast<size_t>(columns) + static_cast<size_t>(tx)]) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end < columns && marked[static_cast<size_t>(ty) * static_cast<size_t>(columns) + static_cast<size_t>(end)]) ++end;
      // The last column and row are cut to the real size, as a tile may reach past the edge.
      UiPixelRect r{tx * size, ty * size, std::min(end * size, width), std::min((ty + 1) * size, height)};
      // If the same three columns are marked in two neighbouring rows, the result is one rectangle
      // two tiles high; a run with another span starts its own. `out` must start empty, or
      // leftovers could be extended.
      auto above = std::find_if(out.begin(), out.end(), [&](const UiPixelRect& o) { return o.x0 == r.x0 && o.x1 == r.x1 && o.y1 == r.y0; });
      if (above != out.end())
        above->y1 = r.y1;
      else
        out.push_back(r);
      tx = end;
    }
  }
}

}  // namespace rr
