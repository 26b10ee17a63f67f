// The OpenGL ES 3 API as the desktop layer's files include it: through epoxy on the desktop, and
// the GLES 3 headers in the browser, which WebGL 2 matches. The few questions whose answer comes
// from the loader on one side and from the browser on the other are asked here.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
// After gl3.h, whose types it uses.
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif

namespace rr {

class GlApi {
 public:
  // Whether the current context offers the extension ("GL_EXT_texture_format_BGRA8888").
  static bool HasExtension(const char* name);
  // The context's version, major * 10 + minor (30 for ES 3.0).
  static int Version();
  // Whether textures take a swizzle (GL_TEXTURE_SWIZZLE_*): ES 3 has it, WebGL 2 has not.
  static bool HasSwizzle();
};

}  // namespace rr
