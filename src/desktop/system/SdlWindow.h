// The game window: SDL2 with an OpenGL ES 3.0 context, resizable, with a fullscreen toggle.
#pragma once

#include <string>

#include "platform/core/Math.h"

struct SDL_Window;
typedef void* SDL_GLContext;

namespace rr {

struct WindowSettings {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  // Multisampling of the window's framebuffer: 0 or 1 for none.
  int msaaSamples = 0;
  // A depth buffer, for a 3D view drawn straight into the window. Without one a software renderer
  // copies and blends rectangles (a picture drawn elsewhere, the UI's layer) into the window a row
  // at a time; with one it shades each of their pixels on its own.
  bool depth = true;
  bool hidden = false;
  // SDL falls back to an invisible offscreen display when there is no real one. Only a run that
  // needs no visible window (a screenshot) takes it; otherwise no display is an error.
  bool allowOffscreen = false;
  std::string title = "RigRun";
};

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window and its GL context. On failure returns false and leaves a message for the
  // player in `error` (no display: it points at --headless).
  bool Open(const WindowSettings& settings, std::string& error);
  void Close();
  bool IsOpen() const { return window != nullptr; }

  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen); }
  bool IsFullscreen() const { return fullscreen; }
  // Drawable size in pixels (differs from the window size on high-density displays).
  Vec2 DrawableSize() const { return drawableSize; }
  // Window size in the units of mouse and touch events.
  Vec2 WindowSize() const { return windowSize; }
  // Reads both sizes again: call on every resize event. SDL's own figures follow what it asked
  // for; on X11 the window's real size is read from the server, since without a window manager a
  // fullscreen request changes SDL's figures and not the window.
  void RefreshSize();
  void Swap();

  SDL_Window* Native() const { return window; }
  SDL_GLContext Context() const { return context; }
  const std::string& GlDescription() const { return glDescription; }
  // True when GL is drawn by the CPU (Mesa's llvmpipe, softpipe or swrast, SwiftShader): every
  // pixel costs CPU time there, so the renderer keeps fill work down.
  bool IsSoftwareRenderer() const { return software; }
  bool HasDepth() const { return depth; }
  static bool IsSoftwareRendererName(const std::string& glRenderer);

 private:
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullscreen = false;
  Vec2 windowSize{0.0f}, drawableSize{0.0f};
  bool videoInitialised = false;
  std::string glDescription;
  bool software = false;
  bool depth = true;
};

}  // namespace rr
