// Window and GL context creation, with clear errors where there is no display or no GL ES 3.
#include "desktop/system/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include "desktop/gl/GlApi.h"

#include <cctype>
#include <string>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace rr {

SdlWindow::~SdlWindow() { Close(); }

// Each failure once video is up goes through Close, which undoes only what has been made so far.
// The message is built first, because SDL calls made while closing could replace SDL's error text.
bool SdlWindow::Open(const WindowSettings& s, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() +
            "): no display is available. Run with --headless, or under xvfb-run.";
    return false;
  }
  videoInitialised = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool invisible = driver == "offscreen" || driver == "dummy";
  // An invisible driver passes if the caller allows it or if SDL_VIDEODRIVER names that same
  // driver. With the variable unset and SDL settling on "offscreen" by itself, a normal run stops
  // here with an error.
  if (invisible && !s.allowOffscreen && !(asked && driver == asked)) {
    error = "cannot open a window: no display is available (DISPLAY is not set). Run with --headless, or under xvfb-run.";
    Close();
    return false;
  }
  // The attributes must be set before the window is created, since SDL chooses the window's
  // framebuffer format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, s.depth ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, s.depth ? 8 : 0);
  const bool msaa = s.msaaSamples > 1;
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa ? s.msaaSamples : 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  if (!window && msaa) {
    // Some drivers refuse multisampled visuals: try once without.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  }
  if (!window) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    Close();
    return false;
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    Close();
    return false;
  }
  // The context has to be current before the swap interval is set and before glGetString is asked,
  // as both act on the current context.
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
  fullscreen = s.fullscreen;
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  software = IsSoftwareRendererName(renderer ? renderer : "");
  int depthBits = 0;
  // What the driver gave; when it does not say, the 3D view goes through a target of its own.
  depth = SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) == 0 && depthBits > 0;
  glDescription = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?") + " (" + driver + ")";
  // Checked after the description is built, because the message quotes it.
  if (GlApi::Version() < 30) {
    error = "the display offers no OpenGL ES 3.0 (" + glDescription + ")";
    Close();
    return false;
  }
  RefreshSize();
  return true;
}

bool SdlWindow::IsSoftwareRendererName(const std::string& glRenderer) {
  std::string r;
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char above 127 can be.
  for (char c : glRenderer) r += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // These are matched anywhere in the lowered name, so "Google SwiftShader" counts through
  // "swiftshader".
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer"})
    if (r.find(name) != std::string::npos) return true;
  return false;
}

// Takes things down in the reverse order of Open: context, window, video. Each is reset once
// released, so a second call does nothing, as when the destructor runs after a failed Open.
void SdlWindow::Close() {
  if (context) SDL_GL_DeleteContext(context);
  context = nullptr;
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  if (videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInitialised = false;
}

void SdlWindow::SetFullscreen(bool on) {
  if (!window || on == fullscreen) return;
  // `fullscreen` changes only when SDL accepts the switch, so after a refusal the next toggle asks
  // for the same mode again.
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen = on;
  RefreshSize();
}

// Without a window both sizes become zero and the scales stay 1.
void SdlWindow::RefreshSize() {
  int w = 0, h = 0, dw = 0, dh = 0;
  if (window) {
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
  }
  // Pixels per window unit, as SDL has them (more than 1 on high-density displays).
  const float sx = w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
  const float sy = h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1.0f;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads the version from the struct to know its layout, so it must be filled
  // in first.
  SDL_VERSION(&info.version);
  // SDL built with X11 support may still be running on another driver, such as Wayland, where the
  // x11 fields do not apply.
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) && a.width > 0 && a.height > 0) {
      w = a.width;
      h = a.height;
      // The server's size is scaled by SDL's ratio and rounded to the nearest pixel. If SDL says
      // 1280 units and 2560 pixels, sx is 2, and a real width of 1920 gives 3840 pixels.
      dw = static_cast<int>(static_cast<float>(w) * sx + 0.5f);
      dh = static_cast<int>(static_cast<float>(h) * sy + 0.5f);
    }
  }
#endif
  windowSize = {static_cast<float>(w), static_cast<float>(h)};
  drawableSize = {static_cast<float>(dw), static_cast<float>(dh)};
}

void SdlWindow::Swap() {
  if (window) SDL_GL_SwapWindow(window);
}

}  // namespace rr
