// The numbers --profile prints: nearest-rank percentiles of frame times, and the start-up steps
// that make up the time to the first frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "desktop/FrameProfiler.h"

namespace rr {
namespace {

TEST(SampleSeries, PercentilesByNearestRank) {
  SampleSeries s;
  EXPECT_EQ(s.Median(), 0.0);
  for (int v : {9, 1, 8, 2, 7, 3, 6, 4, 5, 100}) s.Add(v);
  struct Row {
    double p, expected;
  };
  for (const Row& r : {Row{0, 1}, Row{10, 1}, Row{50, 5}, Row{90, 9}, Row{99, 100}, Row{100, 100}})
    EXPECT_EQ(s.Percentile(r.p), r.expected) << "p" << r.p;
  EXPECT_DOUBLE_EQ(s.Mean(), 14.5);
  EXPECT_EQ(s.Max(), 100.0);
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
  for (const char* part : {"median", "p99", "process cpu", "logic+physics", "render", "ui", "peak rss", "first rendered frame"})
    EXPECT_NE(r.find(part), std::string::npos) << part;
  EXPECT_EQ(r.find("ui layer"), std::string::npos) << "no UI drawn, no line";
  p.SetUiLayer(1, 3, 6);
  EXPECT_NE(p.Report().find("ui layer        75 % of frames from the cache, 2.0 tiles redrawn in each of them"), std::string::npos)
      << p.Report();
  EXPECT_GT(FrameProfiler::PeakRssMiB(), 1.0);
  EXPECT_GE(p.StartToFirstFrameMs(), 0.0);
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
