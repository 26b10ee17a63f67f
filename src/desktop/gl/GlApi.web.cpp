// WebGL 2: the extensions are those the browser enabled for the context, whose version is fixed.
#include "desktop/gl/GlApi.h"

#include <cstring>

namespace rr {

bool GlApi::HasExtension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (ext && std::strcmp(ext, name) == 0) return true;
  }
  return false;
}

int GlApi::Version() { return 30; }

bool GlApi::HasSwizzle() { return false; }

}  // namespace rr
