// The level select's picture of a level: painting one card's picture from a level's layout.
#include <benchmark/benchmark.h>

#include "content/GameContent.h"
#include "content/LevelMapPainter.h"
#include "content/LevelTemplateLoader.h"

namespace rr {
namespace {

void BM_PaintLevelCardPicture(benchmark::State& state) {
  const LevelLayout level = LevelTemplateLoader::ReadLayout(GameContent::DefaultRoot(), "content/levels/hard_3.json");
  for (auto _ : state) benchmark::DoNotOptimize(LevelMapPainter::PaintFitted(level, 336, 224));
}
BENCHMARK(BM_PaintLevelCardPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rr
