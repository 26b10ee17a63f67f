// The level select in a real window: its opening and a frame once it has settled. Run under
// xvfb-run.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "GameInWindow.h"
#include "platform/application/Application.h"
#include "platform/core/World.h"
#include "progress/AppDataManager.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/ZorScreenName.h"

namespace rr {
namespace {

GameInWindow StartLevelSelectInWindow() {
  AppOptions o;
  const auto dir = std::filesystem::temp_directory_path() / "rigrun-level-select-bench";
  std::filesystem::remove_all(dir);
  o.dataDir = dir.string();
  o.seed = 3;
  GameInWindow menu = GameInWindow::Start(o);
  if (menu.app)
    for (int i = 0; i < 30; ++i) menu.app->Step(1.0f / 60.0f);
  return menu;
}

// The easy levels, as the mode select leaves it after Easy.
bool OpenLevelSelect() {
  GUIManager* gui = GUIManager::Instance.Get();
  AppDataManager* data = AppDataManager::Instance.Get();
  if (!gui || !data) return false;
  data->currentGameMode = LevelType::EASY;
  gui->OpenScreenExplicitly(ZorScreenName::LevelSelect);
  return true;
}

// Its first half second (30 frames): it fades in, and the cards' pictures are painted and uploaded
// as they are first drawn.
void BM_LevelSelectOpening(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    GameInWindow menu = StartLevelSelectInWindow();
    if (!menu.app || !OpenLevelSelect()) {
      state.SkipWithError(menu.error.empty() ? "no level select" : menu.error.c_str());
      return;
    }
    state.ResumeTiming();
    for (int i = 0; i < 30; ++i) menu.app->Step(1.0f / 60.0f);
    state.PauseTiming();
    if (const auto* app = menu.game->GetWorld().GetService<Application>())
      state.counters["pictures painted"] = app->generatedSprites->Painted();
    menu.app.reset();
    menu.game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelSelectOpening)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_LevelSelectFrame(benchmark::State& state) {
  GameInWindow menu = StartLevelSelectInWindow();
  if (!menu.app || !OpenLevelSelect()) {
    state.SkipWithError(menu.error.empty() ? "no level select" : menu.error.c_str());
    return;
  }
  for (int i = 0; i < 120; ++i) menu.app->Step(1.0f / 60.0f);
  for (auto _ : state) menu.app->Step(1.0f / 60.0f);
}
BENCHMARK(BM_LevelSelectFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
}  // namespace rr
