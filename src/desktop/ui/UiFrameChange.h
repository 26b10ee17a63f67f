// Whether this frame's UI draw data differ from those of the last frame shown: every list's
// vertices, indices and commands (clip rect, texture, range), and the display's size. The same
// data draw the same pixels, so a frame whose UI is unchanged (and whose 3D view is) need not be
// drawn at all. Kept as a copy and compared byte for byte: exact, and cheaper than the pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ImDrawData;

namespace rr {

class UiFrameChange {
 public:
  // Compares `data` with the draw data last kept.
  bool Changed(const ImDrawData& data);
  // The draw data last compared were shown: the next frames are compared with them.
  void Keep();

 private:
  template <class T>
  void Append(const T* p, size_t count);

  std::vector<uint8_t> bytes, shown;
  bool any = false;
};

}  // namespace rr
