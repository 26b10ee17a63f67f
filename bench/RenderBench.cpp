// The desktop renderer on a real level in a real window (run under xvfb-run for software GL):
// the wall time of one frame while the autopilot drives (with and without multisampling), the
// time from an empty world to the first rendered frame, and the start-up cost of the built-in
// textures. Without a display the window benchmarks report an error and the others still run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GameInWindow.h"
#include "ScaledContent.h"
#include "desktop/image/ProceduralTextures.h"
#include "platform/core/World.h"
#include "run/Autopilot.h"

namespace rr {
namespace {

// The game as the executable wires it for a window, on easy:1 with the autopilot driving.
GameInWindow StartLevelInWindow(int msaaSamples, const std::string& contentRoot = "") {
  AppOptions o;
  o.contentRoot = contentRoot;
  o.level = "easy:1";
  o.dataDir = (std::filesystem::temp_directory_path() / "rigrun-render-bench").string();
  o.seed = 3;
  DesktopOptions d;
  d.msaaSamples = msaaSamples;
  GameInWindow r = GameInWindow::Start(o, d);
  if (r.app) r.game->GetWorld().CreateObject("Pilot").AddComponent<Autopilot>();
  return r;
}

// One frame (input, logic, physics, 3D, UI, swap) while driving; arg: multisampling samples.
void BM_RenderLevelFrame(benchmark::State& state) {
  GameInWindow level = StartLevelInWindow(static_cast<int>(state.range(0)));
  if (!level.app) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  // Past the countdown, and every shader variant compiled.
  for (int i = 0; i < 300; ++i) level.app->Step(1.0f / 60.0f);
  for (auto _ : state) level.app->Step(1.0f / 60.0f);
}
// Wall time: a software renderer does most of its work on its own threads.
BENCHMARK(BM_RenderLevelFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// One frame of easy:1 with its props copied arg times; the counters are the CPU time of the
// main thread's 3D pass (render_ms, what the renderer itself does per frame) and of the whole
// process (process_ms, the software renderer's threads included).
void BM_RenderScaledProps(benchmark::State& state) {
  std::string error;
  const auto root = ScaledPropsContent(static_cast<int>(state.range(0)), error);
  if (root.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  GameInWindow level = StartLevelInWindow(0, root.string());
  if (!level.app) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  for (int i = 0; i < 300; ++i) level.app->Step(1.0f / 60.0f);
  const double render0 = level.app->Profiler().Render().Sum();
  const double cpu0 = FrameProfiler::ProcessCpuMs();
  int frames = 0;
  for (auto _ : state) {
    level.app->Step(1.0f / 60.0f);
    ++frames;
  }
  const double render = level.app->Profiler().Render().Sum() - render0;
  state.counters["render_ms"] = frames ? render / frames : 0.0;
  state.counters["process_ms"] = frames ? (FrameProfiler::ProcessCpuMs() - cpu0) / frames : 0.0;
}
BENCHMARK(BM_RenderScaledProps)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

// From an empty world to the first rendered frame of the level: content, window, renderer, UI,
// scene build and the first frame with its texture and shader work.
void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    GameInWindow level = StartLevelInWindow(-1);
    if (!level.app) {
      state.SkipWithError(level.error.c_str());
      return;
    }
    level.app->Step(1.0f / 60.0f);
    state.PauseTiming();
    level.app.reset();
    level.game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ProceduralSurface(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ProceduralTextures::Make("grass"));
}
BENCHMARK(BM_ProceduralSurface)->Unit(benchmark::kMillisecond);

void BM_ZoneMarkImage(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ProceduralTextures::ZoneMarkImage(ZoneMark::FuelStation));
}
BENCHMARK(BM_ZoneMarkImage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rr
