/*
 * Builds a texture and a framebuffer around it, trying blue-first storage before the usual RGBA8.
 * The fallback can happen at two points: when the extension or the allocation fails, or when the
 * finished framebuffer proves incomplete. The second shows only after attaching, so the storage is
 * then replaced under the same texture name and the status asked again.
 */
#include "desktop/gl/WindowOrderTexture.h"

#include "desktop/gl/GlApi.h"

namespace rr {
namespace {

void AllocateUsual(int width, int height) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

// True when the bound texture got storage in the window's order.
bool AllocateInWindowOrder(int width, int height) {
  if (!GlApi::HasExtension("GL_EXT_texture_format_BGRA8888")) return false;
  // Errors left by earlier calls are drained first, or the check below would blame this allocation
  // for them.
  while (glGetError() != GL_NO_ERROR) {
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace

bool WindowOrderTexture::MakeDrawable(int width, int height, bool windowOrder, unsigned& texture, unsigned& framebuffer,
                                      unsigned* pixelFormat) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  bool inWindowOrder = windowOrder && AllocateInWindowOrder(width, height);
  if (!inWindowOrder) AllocateUsual(width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok && inWindowOrder) {
    // A driver need not draw into that order: the usual one then.
    AllocateUsual(width, height);
    inWindowOrder = false;
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  if (pixelFormat) *pixelFormat = inWindowOrder ? GL_BGRA_EXT : GL_RGBA;
  // Only the texture is unbound: OffscreenTarget::Prepare attaches its depth buffer to the
  // framebuffer still bound here.
  glBindTexture(GL_TEXTURE_2D, 0);
  return ok;
}

}  // namespace rr
