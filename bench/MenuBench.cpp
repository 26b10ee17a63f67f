// The menu scene: the time from an empty world to the first rendered menu frame in a real window
// (content, save, window, renderer, scene build, first frame), the wall time of one menu frame
// with the daily-reward pop-up over the main screen, and the headless cost of building the scene.
// Run under xvfb-run; without a display the window benchmarks report an error.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GameInWindow.h"
#include "platform/core/World.h"

namespace rr {
namespace {

std::string BenchDir(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / name;
  // A fresh save each time: the daily reward is waiting, as on a first start.
  std::filesystem::remove_all(dir);
  return dir.string();
}

GameInWindow StartMenuInWindow() {
  AppOptions o;
  o.dataDir = BenchDir("rigrun-menu-bench");
  o.seed = 3;
  return GameInWindow::Start(o);
}

void BM_StartToFirstMenuFrame(benchmark::State& state) {
  for (auto _ : state) {
    GameInWindow menu = StartMenuInWindow();
    if (!menu.app) {
      state.SkipWithError(menu.error.c_str());
      return;
    }
    menu.app->Step(1.0f / 60.0f);
    state.PauseTiming();
    menu.app.reset();
    menu.game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// One frame (input, logic, 3D, UI, swap) with the calendar open over the main screen.
void BM_MenuFrame(benchmark::State& state) {
  GameInWindow menu = StartMenuInWindow();
  if (!menu.app) {
    state.SkipWithError(menu.error.c_str());
    return;
  }
  for (int i = 0; i < 120; ++i) menu.app->Step(1.0f / 60.0f);
  for (auto _ : state) menu.app->Step(1.0f / 60.0f);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Headless: content, save and the menu scene with its first frame, no window.
void BM_StartToMenuHeadless(benchmark::State& state) {
  for (auto _ : state) {
    AppOptions o;
    o.headless = true;
    o.dataDir = BenchDir("rigrun-menu-bench-headless");
    Game game(o);
    if (!game.Prepare() || !game.StartFirstScene()) {
      state.SkipWithError("the menu did not start");
      return;
    }
    game.GetWorld().Frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_StartToMenuHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace rr
