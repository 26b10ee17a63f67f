// The engine core's own costs: an idle frame, routine resumes and tween steps.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/tween/TweenRunner.h"

namespace rr {
namespace {

class Idle : public Component {
 public:
  void OnFrame() override {}
};

// One headless frame of a world holding 1,000 idle components on 1,000 objects.
void BM_FrameWith1000IdleComponents(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) world.CreateObject("Idle").AddComponent<Idle>();
  world.Frame(1.0f / 60);
  for (auto _ : state) world.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWith1000IdleComponents);

class Looper : public Component {
 public:
  TimedRoutine Run() {
    for (;;) co_await WaitNextFrame();
  }
};

// Frames in which each of 1,000 routines resumes once.
void BM_RoutineResumes(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) {
    auto& l = world.CreateObject("L").AddComponent<Looper>();
    l.StartRoutine(l.Run());
  }
  for (auto _ : state) world.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RoutineResumes);

// Frames in which each of 1,000 tweens steps once.
void BM_TweenSteps(benchmark::State& state) {
  World world;
  TweenRunner::Install(world);
  SceneObject& o = world.CreateObject("T");
  float sink = 0;
  for (int i = 0; i < 1000; ++i) TweenFloat(o, 0, 1, 1e9f, [&](float v) { sink += v; });
  for (auto _ : state) world.Frame(1.0f / 60);
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenSteps);

}  // namespace
}  // namespace rr
