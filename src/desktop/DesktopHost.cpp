// Wiring of the desktop backends and the main loop.
#include "desktop/DesktopHost.h"

#include <SDL.h>
#include "desktop/gl/GlApi.h"
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "desktop/FrameLoop.h"
#include "desktop/gl/GlProgram.h"
#include "desktop/gl/GlProgramCache.h"
#include "desktop/gl/OffscreenTarget.h"
#include "desktop/image/ImageFiles.h"
#include "desktop/render/SceneRenderer.h"
#include "desktop/render/TextureCache.h"
#include "desktop/system/GamepadHapticDevice.h"
#include "desktop/system/MallocPhases.h"
#include "desktop/system/PageSave.h"
#include "desktop/system/SaveFlush.h"
#include "desktop/system/SdlApplication.h"
#include "desktop/system/SdlAudioDevice.h"
#include "desktop/system/SdlInput.h"
#include "desktop/system/SdlWindow.h"
#include "desktop/ui/UiFontAtlas.h"
#include "desktop/ui/UiRenderer.h"
#include "desktop/ui/UiTileCache.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Workers.h"
#include "platform/core/World.h"
#include "platform/haptics/LogHapticDevice.h"
#include "platform/ui/UiEventSystem.h"

namespace rr {
namespace {

// Mesa's software renderer draws each frame with a thread per processor. Past eight, more threads
// no longer shorten the frame, and every pass ends with all of them waiting for one another, so
// they cost processor time (a player's battery) for nothing. A count the player set is kept.
// Set before any thread of ours starts and before the driver loads (it reads the count once).
void LimitSoftwareRendererThreads() {
  constexpr unsigned kMaxThreads = 8;
  if (std::getenv("LP_NUM_THREADS") || std::thread::hardware_concurrency() <= kMaxThreads) return;
  setenv("LP_NUM_THREADS", std::to_string(kMaxThreads).c_str(), 0);
}

}  // namespace

DesktopHost::DesktopHost(World& w, DesktopOptions o) : world(w), options(std::move(o)), captured(std::make_unique<PixelImage>()) {
  LimitSoftwareRendererThreads();
}

DesktopHost::~DesktopHost() { Shutdown(); }

bool DesktopHost::OpenWindow(std::string& error) {
  if (window) return true;
  driverWarmup.Begin();
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    driverWarmup.Finish();
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  sdlInitialised = true;
  // The glyph atlas is baked, and the built-in textures are painted, on worker threads while the
  // GL driver loads.
  // Without threads (the browser) both are made in turn when they are needed.
  if (!texturesAhead && Workers::Available()) texturesAhead = TextureCache::MakeAhead();
  if (!fonts.valid() && Workers::Available())
    fonts = Workers::Start([dir = options.fontDir] {
      const double t0 = FrameProfiler::MsSinceProcessStart();
      BakedFonts baked{UiFontAtlas::Build(dir), 0.0};
      baked.ms = FrameProfiler::MsSinceProcessStart() - t0;
      return baked;
    });
  WindowSettings ws;
  ws.width = options.width;
  ws.height = options.height;
  ws.fullscreen = options.fullscreen;
  ws.vsync = options.vsync && options.frames <= 0;
  ws.hidden = options.hiddenWindow;
  ws.allowOffscreen = options.allowOffscreen;
  ws.depth = options.windowDepth;
  // The window itself is never multisampled: smooth edges come from an offscreen target, so that
  // the choice can follow the quality level while the game runs.
  ws.msaaSamples = 0;
  window = std::make_unique<SdlWindow>();
  const bool opened = window->Open(ws, error);
  driverWarmup.Finish();  // the window's context holds the driver now
  if (!opened) {
    Shutdown();
    return false;
  }
  profiler.MarkStartup("window");
  return true;
}

void DesktopHost::NoteBesideWindow(const char* step, double ms) { profiler.MarkBeside(step, ms); }

bool DesktopHost::Start(std::string& error) {
  if (!window && !OpenWindow(error)) return false;
  // Whatever ran beside the window and was not done when it opened, waited for here.
  profiler.MarkStartup("content and save");
  application = std::make_shared<SdlApplication>(&world);
  // The quality levels are the game's, whichever backend's application holds them.
  if (const Application* before = world.GetService<Application>()) application->CopyQualityFrom(*before);
  // Resources keep coming from the content the game was started with.
  if (const auto* before = world.GetService<Application>()) application->contentRoot = before->contentRoot;
  if (const auto* before = world.GetService<Application>()) application->generatedSprites = before->generatedSprites;
  application->drawsModels = true;
  world.log.Info("OpenGL " + window->GlDescription() +
                 (window->IsSoftwareRenderer() ? " (software rendering)" : ""));

  // A driver without binary formats (WebGL 2 has none) has nothing to keep.
  GLint binaryFormats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &binaryFormats);
  if (!options.programCacheDir.empty() && binaryFormats > 0) {
    programCache = std::make_unique<GlProgramCache>(options.programCacheDir, GlProgram::DriverName());
    GlProgram::UseBinaryCache(programCache.get());
  }
  target = std::make_unique<OffscreenTarget>();
  textures = std::make_unique<TextureCache>(application.get());
  textures->Adopt(std::move(texturesAhead));
  scene = std::make_unique<SceneRenderer>(*textures);
  if (!scene->Init(error)) {
    error = "cannot build the renderer: " + error;
    Shutdown();
    return false;
  }
  profiler.MarkStartup("renderer");
  uiRenderer = std::make_unique<UiRenderer>(*textures);
  BakedFonts baked = fonts.valid() ? fonts.get() : BakedFonts{UiFontAtlas::Build(options.fontDir), 0.0};
  if (baked.ms > 0.0) profiler.MarkBeside("fonts", baked.ms);
  std::string warning;
  if (!uiRenderer->Init(std::move(baked.atlas), warning)) {
    error = warning;
    Shutdown();
    return false;
  }
  if (!warning.empty()) world.log.Warning(warning);
  uiRenderer->SetUiCache(options.uiCache);
  profiler.MarkStartup("ui");

  ui = std::make_shared<UiEventSystem>(world);
  ui->windowSize = window->WindowSize();
  world.SetService<UiEventSystem>(ui);
  world.SetService<Application>(application);

  input = std::make_unique<SdlInput>(world.input, *ui);
  input->Init();
  input->SetWindowSize(window->WindowSize());
  input->onToggleFullscreen = [this] {
    window->ToggleFullscreen();
    input->SetWindowSize(window->WindowSize());
    ui->windowSize = window->WindowSize();
  };
  input->onFocusLost = [this] {
    if (onFocusLost) onFocusLost();
  };
  profiler.MarkStartup("input");

  std::shared_ptr<AudioDevice> audio;
  if (options.audio) {
    auto sdl = std::make_shared<SdlAudioDevice>(world.log);
    std::string audioError;
    if (sdl->Open(audioError))
      audio = sdl;
    else
      world.log.Warning(audioError + " (the game runs silent)");
  }
  if (!audio) audio = std::make_shared<NullAudioDevice>();
  AudioService::Install(world, audio);
  SdlInput* in = input.get();
  world.SetService<HapticDevice>(std::make_shared<GamepadHapticDevice>(world.log, [in] { return in->ActiveController(); }));

  profiler.MarkStartup("audio");
  renderHook = world.AddFrameHook(FrameStage::Render, [this] { RenderHook(); });
  if (PageSave::NeedsSync()) saveHook = SaveFlush::Install(world, [] { PageSave::Sync(); });
  running = true;
  return true;
}

void DesktopHost::Shutdown() {
  if (renderHook) world.RemoveFrameHook(renderHook);
  renderHook = 0;
  if (saveHook) world.RemoveFrameHook(saveHook);
  saveHook = 0;
  if (running) {
    // The world may outlive the window: leave it with headless backends.
    AudioService::Install(world, std::make_shared<NullAudioDevice>());
    world.SetService<HapticDevice>(std::make_shared<LogHapticDevice>(world.log));
    auto headless = std::make_shared<Application>(&world);
    headless->CopyQualityFrom(*application);
    headless->contentRoot = application->contentRoot;
    headless->generatedSprites = application->generatedSprites;
    world.SetService<Application>(headless);
    running = false;
  }
  input.reset();
  if (uiRenderer) uiRenderer->Shutdown();
  uiRenderer.reset();
  scene.reset();
  target.reset();
  textures.reset();
  texturesAhead.reset();
  if (programCache) GlProgram::UseBinaryCache(nullptr);
  programCache.reset();
  if (window) window->Close();
  window.reset();
  if (fonts.valid()) fonts.wait();  // a bake still running lets go of nothing SDL holds
  fonts = {};
  if (sdlInitialised) SDL_Quit();
  sdlInitialised = false;
}

void DesktopHost::RenderHook() {
  if (!window) return;
  presented = false;
  const double t0 = FrameProfiler::ThreadCpuMs();
  const Vec2 drawable = window->DrawableSize();
  // The 3D view goes through the offscreen target when it is multisampled or scaled, or when the
  // window has no depth buffer (the game's has none); otherwise straight into the window.
  // Resolution, multisampling and texture filtering follow the quality level, which the settings
  // may change while the game runs (multisampling and filtering only with its expensive changes).
  const bool software = window->IsSoftwareRenderer();
  const QualityLevel& expensive = application->ExpensiveQuality();
  const int msaaSamples = options.msaaSamples >= 0 ? options.msaaSamples : expensive.msaaSamples;
  textures->SetTrilinear(expensive.trilinear);
  const float scale = options.renderScale > 0.0f ? options.renderScale : application->Quality().renderScale;
  const float renderScale = std::clamp(scale, 0.25f, 1.0f);
  const int dw = static_cast<int>(drawable.x), dh = static_cast<int>(drawable.y);
  const int tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(dw) * renderScale)));
  const int th = std::max(1, static_cast<int>(std::lround(static_cast<float>(dh) * renderScale)));
  // Nothing is drawn of a frame in which nothing on screen changed (RedrawGate): the window keeps
  // showing the last picture, and the offscreen target keeps the last 3D view for a frame in
  // which only the UI changed. Drawn straight into the window, the view is drawn with every frame.
  const bool throughTarget = !window->HasDepth() || msaaSamples > 1 || tw != dw || th != dh;
  const bool changed = sceneSeen.Update(world, Vec2(static_cast<float>(tw), static_cast<float>(th)), application->Quality());
  const UiTileCache* tiles = uiRenderer->LayerTiles();
  const bool fresh = redrawAll || captureRequested || textures->Changes() != sceneTextureChanges ||
                     (throughTarget && (target->Width() != tw || target->Height() != th));
  const bool drawScene = redraw.SceneDue({fresh || !throughTarget, changed, tiles ? tiles->CoveredShare() : 0.0f});
  sceneTextureChanges = textures->Changes();
  // Through the target, its picture reaches the window just before the UI does (after the UI's
  // cached layer is brought up to date, so that the window's framebuffer is bound once).
  std::function<void()> under;
  if (throughTarget && (drawScene ? target->Prepare(tw, th, msaaSamples) : target->Width() > 0)) {
    // Of the window's size and single-sampled, the picture is drawn upside down and blitted back.
    const bool rowForRow = target->Samples() <= 1 && tw == dw && th == dh;
    if (drawScene) {
      target->Bind();
      scene->Render(world, Vec2(static_cast<float>(tw), static_cast<float>(th)), rowForRow);
      // The view is complete: let the renderer's threads (or the GPU) start on it while this one
      // lays out the UI. Left alone, the driver starts it only at the next framebuffer switch.
      glFlush();
    }
    if (rowForRow) under = [this] { target->BlitUpsideDownToWindow(); };
    else
      under = [this, dw, dh, software, smooth = application->Quality().smoothUpscale] {
        // In blocks, a software renderer's own copy costs more than enlarging the picture here.
        if (software && !smooth && target->EnlargeToWindow(dw, dh)) return;
        target->CopyToWindow(dw, dh, smooth);
      };
  } else if (drawScene) {
    // Into a window without depth only when the driver refuses the target (short of memory):
    // nothing then hides what lies behind it, which is said once.
    const bool noDepth = !window->HasDepth();
    if (noDepth && !targetRefused) world.log.Error("the driver refused the 3D view's framebuffer: it is drawn without depth");
    targetRefused = noDepth;
    target->Release();  // nothing held when not in use (a no-op after the first time)
    scene->Render(world, drawable);
  }
  const double t1 = FrameProfiler::ThreadCpuMs();
  const Vec2 size = window->WindowSize();
  ui->windowSize = size;
  uiRenderer->Lay(world, size, [this] {
    if (!options.profile || profiler.FrameTimes().Count() == 0) return;
    // The figure is renewed twice a second: renewed every frame, it alone would keep a still
    // screen drawing.
    if (overlayLine.empty() || ++overlayAge >= 30) {
      char line[96];
      std::snprintf(line, sizeof line, "%.1f ms  (%.0f fps)", profiler.FrameTimes().Median(),
                    1000.0 / std::max(0.001, profiler.FrameTimes().Median()));
      overlayLine = line;
      overlayAge = 0;
    }
    ImGui::GetForegroundDrawList()->AddText(ImGui::GetFont(), 20.0f, ImVec2(8, 6), IM_COL32(255, 255, 255, 230), overlayLine.c_str());
  });
  if (redraw.Present(uiRenderer->Changed(), inputEvent || fresh)) {
    uiRenderer->Draw(drawable, under);
    presented = true;
    ++framesDrawn;
    scenesDrawn += drawScene ? 1 : 0;
  }
  redrawAll = inputEvent = false;
  renderCpuMs = t1 - t0;
  uiCpuMs = FrameProfiler::ThreadCpuMs() - t1;
  if (captureRequested) {
    captureRequested = false;
    const int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);
    PixelImage img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w * h * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL's rows run bottom to top; PNG's top to bottom.
    PixelImage flipped = img;
    const size_t row = static_cast<size_t>(w * 4);
    for (int y = 0; y < h; ++y)
      std::copy_n(&img.rgba[static_cast<size_t>(h - 1 - y) * row], row, &flipped.rgba[static_cast<size_t>(y) * row]);
    for (size_t i = 3; i < flipped.rgba.size(); i += 4) flipped.rgba[i] = 255;
    *captured = std::move(flipped);
  }
}

bool DesktopHost::CaptureNextFrame() {
  captureRequested = window != nullptr;
  return captureRequested;
}

const PixelImage& DesktopHost::Captured() const { return *captured; }

const RenderStats& DesktopHost::SceneStats() const {
  static const RenderStats none;
  return scene ? scene->Stats() : none;
}

bool DesktopHost::WriteScreenshot(const std::string& path) const { return ImageFiles::WritePng(path, *captured); }

void DesktopHost::NoteEvent(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) inputEvent = true;
  else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
           e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
           e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
    redrawAll = true;
}

bool DesktopHost::Step(float realDelta) {
  if (!window) return false;
  SDL_Event e;
  bool keepGoing = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
         e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED)) {
      window->RefreshSize();
      input->SetWindowSize(window->WindowSize());
      ui->windowSize = window->WindowSize();
    }
    NoteEvent(e);
    if (!input->Handle(e)) keepGoing = false;
  }
  const double cpu0 = FrameProfiler::ThreadCpuMs();
  renderCpuMs = uiCpuMs = 0.0;
  world.Frame(realDelta);
  const double cpu = FrameProfiler::ThreadCpuMs() - cpu0;
  if (presented) window->Swap();  // else the window keeps showing the last picture
  profiler.AddCpu(cpu - renderCpuMs - uiCpuMs, renderCpuMs, uiCpuMs);
  profiler.FirstFrameRendered();
  textures->DropAhead();  // what the first frame did not draw is painted if and when it is drawn
  // Half a second in, the start's big blocks are made and gone (MallocPhases).
  if (++framesShown == 30) MallocPhases::Running();
  return keepGoing && !world.QuitRequested();
}

int DesktopHost::Run() {
  if (!window) return 1;
  profiler.MarkStartup("scene");
  return FrameLoop::Run(*this);
}

int DesktopHost::PacedFrameRate() const {
  if (options.frames > 0) return 0;
  return application ? application->targetFrameRate : 60;
}

bool DesktopHost::RunFrame(float elapsed) {
  const bool fixed = options.frames > 0;
  profiler.FrameBoundary();
  const float real = fixed ? 1.0f / 60.0f : elapsed;
  const bool lastFrame = fixed && loopFrames + 1 >= options.frames;
  if (lastFrame && !options.screenshotPath.empty()) CaptureNextFrame();
  if (!Step(real)) return false;
  ++loopFrames;
  return !lastFrame;
}

int DesktopHost::FinishRun() {
  bool ok = true;
  if (!options.screenshotPath.empty()) {
    if (captured->Empty() || !WriteScreenshot(options.screenshotPath)) {
      std::fprintf(stderr, "rigrun: cannot write the screenshot %s\n", options.screenshotPath.c_str());
      ok = false;
    } else {
      world.log.Info("screenshot written to " + options.screenshotPath);
    }
  }
  world.NotifyQuit();
  if (const UiTileCache* tiles = uiRenderer ? uiRenderer->LayerTiles() : nullptr)
    profiler.SetUiLayer(tiles->DirectFrames(), tiles->CachedFrames(), tiles->RedrawnTiles());
  profiler.SetDrawn(framesDrawn, scenesDrawn);
  if (options.profile) std::fputs(profiler.Report().c_str(), stdout);
  return ok ? 0 : 1;
}

}  // namespace rr
