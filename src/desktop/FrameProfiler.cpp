// Frame statistics and process measures.
#include "desktop/FrameProfiler.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace rr {
namespace {
// Set while the program loads, before main: the closest we get to the process's start.
const auto kProcessStart = std::chrono::steady_clock::now();
}  // namespace

// Nearest-rank percentile: the result is a recorded sample, never a blend of two. Returns 0 when
// nothing was recorded, so a report on an empty run still prints numbers. Sorting works on a copy
// because the samples stay in recording order.
double SampleSeries::Percentile(double p) const {
  if (samples.empty()) return 0.0;
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  // With 10 samples, p = 99 gives ceil(9.9) = 10, so index 9, the largest. With 4 samples, p = 50
  // gives rank 2, so index 1, the lower of the two middle values. p = 0 gives rank 0, which the
  // next line lifts to 1 before it becomes an index.
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
  const size_t i = static_cast<size_t>(std::max(1.0, rank)) - 1;
  return sorted[std::min(i, sorted.size() - 1)];
}

double SampleSeries::Mean() const {
  return samples.empty() ? 0.0 : std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

double SampleSeries::Max() const { return samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end()); }

FrameProfiler::FrameProfiler() = default;

// CPU time of the calling thread alone. Only the difference of two readings taken on the same
// thread means anything.
double FrameProfiler::ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Sums the CPU time of all threads, so the difference across a frame can exceed the frame's wall
// time.
double FrameProfiler::ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The highest resident size the process has reached so far; it does not fall when memory is
// released.
double FrameProfiler::PeakRssMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double FrameProfiler::MsSinceProcessStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

// Call once per frame at the same point of the loop: each call closes the interval the previous
// one opened.
void FrameProfiler::FrameBoundary() {
  const auto now = std::chrono::steady_clock::now();
  const double cpu = ProcessCpuMs();
  // The first call has no earlier reading to subtract, so it only sets the baseline; n calls leave
  // n - 1 samples.
  if (started) {
    frameTimes.Add(std::chrono::duration<double, std::milli>(now - last).count());
    processCpu.Add(cpu - lastProcessCpuMs);
  }
  last = now;
  lastProcessCpuMs = cpu;
  started = true;
}

void FrameProfiler::AddCpu(double logicMs, double renderMs, double uiMs) {
  logic.Add(logicMs);
  render.Add(renderMs);
  ui.Add(uiMs);
}

void FrameProfiler::FirstFrameRendered() {
  if (firstFrameMs >= 0.0) return;
  MarkStartup("first frame");
  firstFrameMs = lastMarkMs;  // the same reading of the clock, so the steps add up exactly
}

// Records the time since the previous mark, not since the start: marks at 120 and then 200 ms make
// the second step 80. Steps must therefore be marked in the order they finish.
void FrameProfiler::MarkStartup(const char* step) {
  const double now = MsSinceProcessStart();
  startupSteps.emplace_back(step, now - lastMarkMs);
  lastMarkMs = now;
}

// This work overlaps the start-up steps, so it leaves lastMarkMs alone; moving it would shorten
// the next step.
void FrameProfiler::MarkBeside(const char* step, double ms) { besideSteps.emplace_back(step, ms); }

// Overwrites the earlier figures instead of adding to them, so pass totals for the whole run.
void FrameProfiler::SetUiLayer(int directFrames, int cachedFrames, long redrawnTiles) {
  uiDirect = directFrames;
  uiCached = cachedFrames;
  uiRedrawnTiles = redrawnTiles;
}

std::string FrameProfiler::Report() const {
  char buf[768];
  // The frame count adds one back for the baseline call: three boundaries give two intervals but
  // report 3 frames.
  std::snprintf(buf, sizeof buf,
                "profile: %zu frames\n"
                "  frame time      median %.2f ms, p99 %.2f ms, max %.2f ms\n"
                "  process cpu     %.2f ms per frame (all threads; median %.2f ms)\n"
                "  cpu per frame   logic+physics %.2f ms, render %.2f ms, ui %.2f ms (means; p99 %.2f / %.2f / %.2f)\n"
                "  peak rss        %.1f MiB\n"
                "  start to first rendered frame %.0f ms\n",
                frameTimes.Count() + (started ? 1 : 0), frameTimes.Median(), frameTimes.Percentile(99), frameTimes.Max(),
                processCpu.Mean(), processCpu.Median(),
                logic.Mean(), render.Mean(), ui.Mean(), logic.Percentile(99), render.Percentile(99), ui.Percentile(99),
                PeakRssMiB(), firstFrameMs);
  std::string out = buf;
  if (uiDirect + uiCached > 0) {
    // Tiles are averaged over cached frames only: 10 direct, 90 cached and 180 tiles print 90 %
    // and 2.0. The inner check avoids dividing by zero when every frame was direct.
    std::snprintf(buf, sizeof buf, "  ui layer        %.0f %% of frames from the cache, %.1f tiles redrawn in each of them\n",
                  100.0 * uiCached / (uiDirect + uiCached), uiCached ? static_cast<double>(uiRedrawnTiles) / uiCached : 0.0);
    out += buf;
  }
  // "<label>step 12, step 3 ms<tail>" on a line of its own.
  auto steps = [&out, &buf](const char* label, const std::vector<std::pair<std::string, double>>& list, const char* tail) {
    if (list.empty()) return;
    out += label;
    for (size_t i = 0; i < list.size(); ++i) {
      std::snprintf(buf, sizeof buf, "%s%s %.0f", i ? ", " : "", list[i].first.c_str(), list[i].second);
      out += buf;
    }
    out += " ms";
    out += tail;
    out += "\n";
  };
  steps("  start-up steps ", startupSteps, "");
  steps("  beside them     ", besideSteps, " (on worker threads)");
  return out;
}

}  // namespace rr
