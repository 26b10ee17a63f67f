// Hosts the game on the desktop: opens the window, installs the desktop backends into a World
// (audio, rumble, application, the UI event system) and runs the loop: poll events ->
// world.Frame(real delta), whose render hook draws the 3D view and the UI -> present. The game's
// logic stays in World::Frame; this class only feeds and draws it.
//
//   World world;  ... register scenes ...
//   DesktopHost host(world, options);
//   if (!host.Start(error)) { print error; return 1; }
//   world.LoadScene("MainMenu");
//   return host.Run();
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "desktop/gl/GlDriverWarmup.h"
#include "desktop/profiling/FrameProfiler.h"
#include "desktop/render/TextureCache.h"
#include "platform/core/Math.h"
#include "platform/render/RedrawGate.h"
#include "platform/render/SceneFingerprint.h"

union SDL_Event;

namespace rr {

class World;
class SdlWindow;
class SdlInput;
class SceneRenderer;
class OffscreenTarget;
class UiRenderer;
class UiFontAtlas;
class GlProgramCache;
class UiEventSystem;
class SdlAudioDevice;
class SdlApplication;
struct PixelImage;
struct RenderStats;

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // With frames > 0 the loop runs exactly that many frames of 1/60 s each (the same picture on
  // every machine) and then stops; the last one is written here as PNG when a path is given.
  std::string screenshotPath;
  int frames = 0;
  // Print frame and memory measures at exit.
  bool profile = false;
  bool vsync = true;
  bool audio = true;
  bool hiddenWindow = false;
  // Render without a display (SDL's offscreen driver) when there is none: for screenshot runs.
  bool allowOffscreen = false;
  // Multisampling of the 3D view: -1 follows the renderer and the quality level (the level's
  // samples on a GPU, none on a software renderer, which would spend most of its time on it),
  // 0 turns it off.
  int msaaSamples = -1;
  // The 3D view is drawn at this fraction of the window's size and scaled up (0: the quality
  // level's render scale).
  float renderScale = 0.0f;
  // A window with a depth buffer gets a single-sampled 3D view of its size straight. The game's
  // has none: the view goes through the offscreen target (which has its own) at every level, and
  // its picture and the UI reach the window for a fraction of the cost on a software renderer.
  bool windowDepth = false;
  // Keep the UI picture between frames and draw only its changed tiles again (off: every frame
  // draws all of it, as the reference picture for tests).
  bool uiCache = true;
  std::string fontDir = "/usr/share/fonts/truetype/dejavu";
  // Where linked shader programs are kept between runs (GlProgramCache); empty: nowhere.
  std::string programCacheDir;
};

class DesktopHost {
 public:
  DesktopHost(World& world, DesktopOptions options);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Opens the window and its GL context (false with a message for the player: no display points
  // at --headless) and starts baking the fonts on a worker thread. It touches nothing of the
  // world, so another thread may load the game's content and save meanwhile.
  bool OpenWindow(std::string& error);
  // Builds the renderers and installs the backends (opening the window first if OpenWindow was
  // not called). Call before the first scene loads, so managers find their services.
  bool Start(std::string& error);
  // For the profile: work of `ms` that ran on another thread while the window opened.
  void NoteBesideWindow(const char* step, double ms);
  // Runs until the game quits, the window closes or the frame count is reached; then notifies
  // the world's quit listeners. Returns the process exit code (non-zero when the screenshot
  // could not be written). The frames are driven by FrameLoop: by this thread on the desktop, by
  // the browser's animation frames on the web, where Run returns to no one.
  int Run();
  // The loop's two steps. One frame, given the real time since the last (the loop's own figure
  // under a frame count); false once the loop should stop.
  bool RunFrame(float elapsed);
  // After the last frame: the screenshot, the quit listeners, the profile. The exit code.
  int FinishRun();
  // The frame rate the loop keeps to; 0 for as fast as it can (a counted run).
  int PacedFrameRate() const;
  // One pass of the loop with this real delta; false once the game should stop.
  bool Step(float realDelta);
  // Lets go of the window and puts headless backends back into the world.
  void Shutdown();

  // Called when the window loses focus (the game pauses a running level here).
  std::function<void()> onFocusLost;

  // The last frame drawn, rows top to bottom (read back at the end of the render hook).
  bool CaptureNextFrame();
  const PixelImage& Captured() const;
  bool WriteScreenshot(const std::string& path) const;

  UiEventSystem& Ui() { return *ui; }
  // What the 3D pass drew and left out in the last frame.
  const RenderStats& SceneStats() const;
  const FrameProfiler& Profiler() const { return profiler; }
  // Since the start: frames drawn and shown, and of those the ones whose 3D view was drawn afresh
  // (the rest showed the last one again). A frame in which nothing on screen changed draws
  // nothing and is counted in neither (RedrawGate).
  int FramesDrawn() const { return framesDrawn; }
  int ScenesDrawn() const { return scenesDrawn; }
  const SdlWindow& Window() const { return *window; }

 private:
  struct BakedFonts {
    std::unique_ptr<UiFontAtlas> atlas;
    double ms = 0.0;  // how long the bake took
  };
  void RenderHook();
  // What an event means for the next picture: input draws it, a window change draws it afresh.
  void NoteEvent(const SDL_Event& e);

  World& world;
  DesktopOptions options;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<OffscreenTarget> target;
  bool targetRefused = false;  // said once in the log
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<UiRenderer> uiRenderer;
  std::unique_ptr<SdlInput> input;
  std::shared_ptr<UiEventSystem> ui;
  std::shared_ptr<SdlApplication> application;
  std::unique_ptr<PixelImage> captured;
  GlDriverWarmup driverWarmup;
  std::unique_ptr<GlProgramCache> programCache;
  std::future<BakedFonts> fonts;
  std::shared_ptr<TextureCache::Ahead> texturesAhead;
  FrameProfiler profiler;
  int renderHook = 0;
  int saveHook = 0;  // SaveFlush's, where the save needs the page's sync
  bool captureRequested = false;
  bool running = false;
  bool sdlInitialised = false;
  double renderCpuMs = 0.0, uiCpuMs = 0.0;
  int framesShown = 0;
  // Drawing on change.
  RedrawGate redraw;
  SceneFingerprint sceneSeen;
  bool redrawAll = true;      // the next frame draws everything afresh
  bool inputEvent = false;    // since the last frame
  bool presented = false;     // this frame drew into the back buffer, which is then swapped
  int framesDrawn = 0, scenesDrawn = 0;
  int sceneTextureChanges = -1;  // the texture cache's count when the 3D view was last planned
  int overlayAge = 0;         // frames the profile overlay's figure has been shown
  std::string overlayLine;
  int loopFrames = 0;  // frames run by the loop, for the frame count
};

}  // namespace rr
