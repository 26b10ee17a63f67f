/*
 * Flattens the frame's draw data into one byte string and compares it with the string kept
 * earlier. Changed fills `bytes` and only reads `shown`; Keep swaps the two, so it belongs right
 * after the Changed call whose data were shown.
 */
#include "desktop/ui/UiFrameChange.h"

#include <imgui.h>

#include <cstring>

namespace rr {

template <class T>
void UiFrameChange::Append(const T* p, size_t count) {
  const auto* b = reinterpret_cast<const uint8_t*>(p);
  bytes.insert(bytes.end(), b, b + count * sizeof(T));
}

bool UiFrameChange::Changed(const ImDrawData& data) {
  bytes.clear();
  const float display[4] = {data.DisplaySize.x, data.DisplaySize.y, data.FramebufferScale.x, data.FramebufferScale.y};
  Append(display, 4);
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    const uint32_t sizes[3] = {static_cast<uint32_t>(list.VtxBuffer.Size), static_cast<uint32_t>(list.IdxBuffer.Size),
                               static_cast<uint32_t>(list.CmdBuffer.Size)};
    // The counts go ahead of the data, so bytes that move from one buffer to the next still change
    // the string.
    Append(sizes, 3);
    Append(list.VtxBuffer.Data, static_cast<size_t>(list.VtxBuffer.Size));
    Append(list.IdxBuffer.Data, static_cast<size_t>(list.IdxBuffer.Size));
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      // Field by field: the command's padding holds whatever the allocator left there.
      const float clip[4] = {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w};
      Append(clip, 4);
      const ImTextureID texture = cmd.TextureId;
      Append(&texture, 1);
      const uint32_t range[3] = {cmd.VtxOffset, cmd.IdxOffset, cmd.ElemCount};
      Append(range, 3);
      const bool callback = cmd.UserCallback != nullptr;
      Append(&callback, 1);
    }
  }
  // Sizes are compared first, so memcmp stays within both buffers; until the first Keep the answer
  // is true.
  return !any || bytes.size() != shown.size() || std::memcmp(bytes.data(), shown.data(), bytes.size()) != 0;
}

void UiFrameChange::Keep() {
  shown.swap(bytes);
  any = true;
}

}  // namespace rr
