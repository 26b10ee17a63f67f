// The numbers --profile prints: nearest-rank percentiles of frame times.
#include <gtest/gtest.h>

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
  p.FrameBoundary();
  p.AddCpu(2, 3, 1);
  p.FirstFrameRendered();
  const std::string r = p.Report();
  for (const char* part : {"median", "p99", "logic+physics", "render", "ui", "peak rss", "first rendered frame"})
    EXPECT_NE(r.find(part), std::string::npos) << part;
  EXPECT_GT(FrameProfiler::PeakRssMiB(), 1.0);
  EXPECT_GE(p.StartToFirstFrameMs(), 0.0);
}

}  // namespace
}  // namespace rr
