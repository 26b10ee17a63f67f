// Window and GL context creation, with clear errors where there is no display or no GL ES 3.
#include "desktop/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cctype>
#include <string>

namespace rr {

// Starts SDL's video subsystem, a window and an OpenGL ES 3 context in that order, and takes them
// down in reverse. Open stops at the first step that fails, puts the reason in its error argument
// and closes what it had started. The methods that use the window test its pointer first, so on a
// closed window they do nothing or return a zero size.
SdlWindow::~SdlWindow() { Close(); }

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
  // SDL can settle on an invisible driver by itself when it finds no display. Such a driver passes
  // only if the settings allow it or SDL_VIDEODRIVER names exactly it: with the variable set to
  // dummy and dummy running it passes, with the variable unset it is an error.
  if (invisible && !s.allowOffscreen && !(asked && driver == asked)) {
    error = "cannot open a window: no display is available (DISPLAY is not set). Run with --headless, or under xvfb-run.";
    Close();
    return false;
  }
  // These attributes shape the window's pixel format and the context, so they are set before
  // either is created.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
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
    // SDL's message is copied before Close, whose own SDL calls could replace it.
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
  // The swap interval, glGetString and epoxy's version query below all work on the current
  // context.
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
  fullscreen = s.fullscreen;
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  software = IsSoftwareRendererName(renderer ? renderer : "");
  glDescription = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?") + " (" + driver + ")";
  // A 3.2 context reads as 32 and passes; 2.0 reads as 20 and is refused.
  if (epoxy_gl_version() < 30) {
    error = "the display offers no OpenGL ES 3.0 (" + glDescription + ")";
    Close();
    return false;
  }
  return true;
}

bool SdlWindow::IsSoftwareRendererName(const std::string& glRenderer) {
  std::string r;
  // The inner cast keeps bytes above 127 from reaching tolower as negative numbers, which it does
  // not accept.
  for (char c : glRenderer) r += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer"})
    if (r.find(name) != std::string::npos) return true;
  return false;
}

// The context goes before its window, and the window before the subsystem. Each handle is cleared,
// so a second call, such as the destructor's after a failed Open, does nothing.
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
  // The flag changes only when SDL accepts the switch, so a refused one can be asked for again.
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen = on;
}

// Pixels, not window units: on a 2x high-density display a 1280 x 720 window can have a 2560 x
// 1440 drawable.
Vec2 SdlWindow::DrawableSize() const {
  int w = 0, h = 0;
  if (window) SDL_GL_GetDrawableSize(window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::WindowSize() const {
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::Swap() {
  if (window) SDL_GL_SwapWindow(window);
}

}  // namespace rr
