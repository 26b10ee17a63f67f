// The numbers --profile prints: nearest-rank percentiles of frame times, and the start-up steps
// that make up the time to the first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "desktop/profiling/FrameProfiler.h"

namespace rr {
namespace {

TEST(SampleSeries, PercentilesByNearestRank) {
  SampleSeries s;
  EXPECT_EQ(s.Median(), 0.0);
  for (int v : {9, 1, 8, 2, 7, 3, 6, 4, 5, 100}) s.Add(v);
  struct Row {
    double p, expected;
  };
  // The extremes are exact; the ranks between them are read from bins 0.1 % wide.
  for (const Row& r : {Row{0, 1}, Row{10, 1}, Row{50, 5}, Row{90, 9}, Row{99, 100}, Row{100, 100}})
    EXPECT_NEAR(s.Percentile(r.p), r.expected, r.expected * 5e-4) << "p" << r.p;
  EXPECT_EQ(s.Percentile(0), 1.0);
  EXPECT_EQ(s.Percentile(100), 100.0);
  EXPECT_DOUBLE_EQ(s.Mean(), 14.5);
  EXPECT_DOUBLE_EQ(s.Sum(), 145.0);
  EXPECT_EQ(s.Max(), 100.0);
}

TEST(SampleSeries, PercentilesOfAWideSpreadMatchTheSortedSamples) {
  // Frame-like times from a microsecond to seconds, zeros (a CPU clock that did not move) and a
  // slightly negative difference of two clocks among them.
  std::mt19937 random(7);
  std::lognormal_distribution<double> ms(std::log(8.0), 1.5);
  std::vector<double> all = {0.0, 0.0, -0.001, 1e-4, 3000.0};
  for (int i = 0; i < 20000; ++i) all.push_back(ms(random));
  SampleSeries s;
  for (double v : all) s.Add(v);
  std::vector<double> sorted = all;
  std::sort(sorted.begin(), sorted.end());
  for (double p : {0.01, 1.0, 5.0, 25.0, 50.0, 75.0, 95.0, 99.0, 99.9}) {
    const size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    const double exact = sorted[rank - 1];
    EXPECT_NEAR(s.Percentile(p), exact, std::abs(exact) * 5e-4 + 1e-3) << "p" << p;
  }
  EXPECT_EQ(s.Percentile(0), -0.001);
  EXPECT_EQ(s.Max(), sorted.back());
  EXPECT_EQ(s.Count(), all.size());
  EXPECT_NEAR(s.Mean(), std::accumulate(all.begin(), all.end(), 0.0) / static_cast<double>(all.size()), 1e-9);
}

TEST(SampleSeries, MemoryDoesNotGrowWithTheLengthOfTheRun) {
  // An hour and a half of frames at 60 a second, between 5 and 40 ms: once every value has been
  // seen, more frames take no more memory.
  SampleSeries s;
  auto frame = [](int i) { return 5.0 + 35.0 * static_cast<double>((i % 1000) * 7919 % 1000) / 999.0; };
  for (int i = 0; i < 1000; ++i) s.Add(frame(i));
  const size_t held = s.BytesHeld();
  EXPECT_LT(held, 16u * 1024u);
  for (int i = 1000; i < 60 * 60 * 90; ++i) s.Add(frame(i));
  EXPECT_EQ(s.BytesHeld(), held);
  EXPECT_EQ(s.Count(), 60u * 60u * 90u);
  // Nor can a wild value make it large: the bins reach from a microsecond to a few hours at most.
  s.Add(1e12);
  s.Add(-1e12);
  EXPECT_LT(s.BytesHeld(), 192u * 1024u);
  EXPECT_EQ(s.Max(), 1e12);
}

TEST(FrameProfiler, ReportsEveryMeasure) {
  FrameProfiler p;
  p.FrameBoundary();
  // Two threads busy for a while between the boundaries: the process CPU of the frame counts both.
  auto spin = [] {
    const double until = FrameProfiler::ThreadCpuMs() + 20.0;
    while (FrameProfiler::ThreadCpuMs() < until) {
    }
  };
  std::thread other(spin);
  spin();
  other.join();
  p.FrameBoundary();
  ASSERT_EQ(p.ProcessCpu().Count(), 1u);
  EXPECT_GE(p.ProcessCpu().Max(), 39.0);
  p.AddCpu(2, 3, 1);
  p.FirstFrameRendered();
  const std::string r = p.Report();
  for (const char* part : {"median", "p99", "process cpu", "logic+physics", "render", "ui", "peak rss", "freed but held", "first rendered frame"})
    EXPECT_NE(r.find(part), std::string::npos) << part;
  EXPECT_EQ(r.find("ui layer"), std::string::npos) << "no UI drawn, no line";
  p.SetUiLayer(1, 3, 6);
  EXPECT_NE(p.Report().find("ui layer        75 % of frames from the cache, 2.0 tiles redrawn in each of them"), std::string::npos)
      << p.Report();
  EXPECT_GT(FrameProfiler::PeakRssMiB(), 1.0);
  EXPECT_GE(p.StartToFirstFrameMs(), 0.0);
}

TEST(FrameProfiler, HeapInUseFollowsWhatIsHeld) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer brings its own allocator, which the C library cannot see";
#endif
  // A block counts as in use while it is held, wherever the allocator took it from, and not once freed.
  const double inUse = FrameProfiler::HeapNow().inUseMiB;
  auto block = std::make_unique<char[]>(16u << 20);
  EXPECT_GE(FrameProfiler::HeapNow().inUseMiB, inUse + 15.9);
  block.reset();
  EXPECT_LT(FrameProfiler::HeapNow().inUseMiB, inUse + 1.0);
}

TEST(FrameProfiler, StartupStepsAddUpToTheFirstFrame) {
  FrameProfiler p;
  p.MarkStartup("window");
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
  while (std::chrono::steady_clock::now() < until) {
  }
  p.MarkStartup("ui");
  p.MarkBeside("fonts", 12.4);  // on another thread: no step of the sum
  p.FirstFrameRendered();
  p.FirstFrameRendered();  // only the first one counts
  const auto& steps = p.StartupSteps();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].first, "window");
  EXPECT_EQ(steps[1].first, "ui");
  EXPECT_EQ(steps[2].first, "first frame");
  EXPECT_GE(steps[1].second, 5.0) << "a step lasts from the mark before it";
  double sum = 0;
  for (const auto& [name, ms] : steps) sum += ms;
  EXPECT_NEAR(sum, p.StartToFirstFrameMs(), 0.01);
  const std::string r = p.Report();
  const std::string line = r.substr(r.find("start-up steps"));
  EXPECT_LT(line.find("window"), line.find("ui "));
  EXPECT_LT(line.find("ui "), line.find("first frame "));
  EXPECT_NE(line.find("first frame "), std::string::npos) << r;
  EXPECT_NE(r.find("\n  beside them     fonts 12 ms (on worker threads)\n"), std::string::npos) << r;
}

}  // namespace
}  // namespace rr
