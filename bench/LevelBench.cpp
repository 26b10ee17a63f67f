// A loaded level, headless: the cost of one 60 Hz frame (logic + physics) while the autopilot
// drives, and how much faster than real time a whole level runs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ScaledContent.h"
#include "app/Game.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "run/Autopilot.h"
#include "run/RunReporter.h"

namespace rr {
namespace {

std::unique_ptr<Game> StartedLevel(const std::string& level, bool autopilot, const std::string& contentRoot = "") {
  AppOptions o;
  o.contentRoot = contentRoot;
  o.headless = true;
  o.level = level;
  o.dataDir = (std::filesystem::temp_directory_path() / "rigrun-bench").string();
  o.seed = 3;
  auto game = std::make_unique<Game>(o);
  if (!game->Prepare() || !game->StartLevel()) return nullptr;
  if (autopilot) game->GetWorld().CreateObject("Pilot").AddComponent<Autopilot>();
  return game;
}

// One frame of easy:2 while the autopilot drives (after the countdown, a few seconds in).
void BM_LevelFrame(benchmark::State& state) {
  auto game = StartedLevel("easy:2", true);
  if (!game) {
    state.SkipWithError("level did not start");
    return;
  }
  World* world = &game->GetWorld();
  world->AdvanceRealTime(8.0);
  int frames = 0;
  for (auto _ : state) {
    world->Frame(1.0f / 60.0f);
    if (++frames == 60 * 40) {  // keep it driving: start the level again every 40 s of play
      state.PauseTiming();
      frames = 0;
      game.reset();
      game = StartedLevel("easy:2", true);
      world = &game->GetWorld();
      world->AdvanceRealTime(8.0);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// A whole level, start to win, driven by the autopilot; reports game seconds per wall second.
void BM_WholeLevelByAutopilot(benchmark::State& state, const char* level) {
  double gameSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = StartedLevel(level, true);
    World& world = game->GetWorld();
    auto& reporter = world.CreateObject("Report").AddComponent<RunReporter>();
    state.ResumeTiming();
    for (int i = 0; i < 60 * 600 && !reporter.Finished(); ++i) world.Frame(1.0f / 60.0f);
    gameSeconds += world.time.realTime;
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["realtime_x"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
// One headless frame of easy:1 with its props copied arg times (colliders and all): the cost
// should grow with the colliders, not faster.
void BM_LevelFrameScaledProps(benchmark::State& state) {
  std::string error;
  const auto root = ScaledPropsContent(static_cast<int>(state.range(0)), error);
  auto game = root.empty() ? nullptr : StartedLevel("easy:1", true, root.string());
  if (!game) {
    state.SkipWithError(error.empty() ? "level did not start" : error.c_str());
    return;
  }
  World& world = game->GetWorld();
  world.AdvanceRealTime(8.0);
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  state.counters["meshes"] = static_cast<double>(world.FindComponents<MeshRenderer>().size());
}
BENCHMARK(BM_LevelFrameScaledProps)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// Timed on the wall clock: a frame that waits for another thread is slower in real time too.
BENCHMARK_CAPTURE(BM_WholeLevelByAutopilot, easy1, "easy:1")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_WholeLevelByAutopilot, easy2, "easy:2")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace rr
