/*
 * Passes the questions to epoxy, except the swizzle one, answered by a constant.
 */
#include "desktop/gl/GlApi.h"

namespace rr {

bool GlApi::HasExtension(const char* name) { return epoxy_has_gl_extension(name); }

int GlApi::Version() { return epoxy_gl_version(); }

bool GlApi::HasSwizzle() { return true; }

}  // namespace rr
