// Frame statistics and process measures.
#include "desktop/profiling/FrameProfiler.h"

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rr {
namespace {
// Set while the program loads, before main: the closest we get to the process's start.
const auto kProcessStart = std::chrono::steady_clock::now();
}  // namespace

namespace {
// Bin 0 holds everything up to a microsecond; bin i > 0 holds [kLowest * kRatio^(i-1), kLowest * kRatio^i).
constexpr double kLowest = 1e-3;
constexpr double kRatio = 1.001;
// The last bin (about three hours) takes everything above it, so that no value can make the bins many.
constexpr int kLastBin = 23000;

// Numbers the bins upward from kLowest: 1 ms gives ln(1000) / ln(1.001) = 6911.2, so it falls in
// bin 6912.
int BinOf(double ms) {
  // Zero and negative times also stop here, so the logarithm below gets only values above kLowest.
  if (!(ms > kLowest)) return 0;  // NaN too
  const double i = std::floor(std::log(ms / kLowest) / std::log(kRatio)) + 1.0;
  // The limit is compared while the number is still a double, because an infinite or huge one does
  // not fit an int.
  return i >= kLastBin ? kLastBin : static_cast<int>(i);
}

// The geometric middle of a bin.
double BinValue(int bin) { return bin == 0 ? 0.0 : kLowest * std::pow(kRatio, bin - 0.5); }
}  // namespace

// The bins form one unbroken window that starts at firstBin and grows at either end to take in the
// new sample, so a sample far from the others also costs the empty bins between.
void SampleSeries::Add(double ms) {
  const int bin = BinOf(ms);
  if (bins.empty()) {
    bins.assign(1, 0);
    firstBin = bin;
  } else if (bin < firstBin) {
    // The zeros go in front so that the old counts keep their bin numbers once firstBin moves:
    // with firstBin 6912, a sample in bin 6910 inserts two.
    bins.insert(bins.begin(), static_cast<size_t>(firstBin - bin), 0);
    firstBin = bin;
  } else if (static_cast<size_t>(bin - firstBin) >= bins.size()) {
    bins.resize(static_cast<size_t>(bin - firstBin) + 1, 0);
  }
  ++bins[static_cast<size_t>(bin - firstBin)];
  // Count still excludes this sample, so the first one sets both ends; otherwise the initial 0
  // would stay the smallest of positive times. The increment has to come last.
  smallest = count == 0 ? ms : std::min(smallest, ms);
  largest = count == 0 ? ms : std::max(largest, ms);
  sum += ms;
  ++count;
}

double SampleSeries::Percentile(double p) const {
  if (count == 0) return 0.0;
  // Nearest rank: the 99th percentile of 150 samples is ceil(148.5), the 149th in rising order.
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(count));
  // A percentile of 0 gives rank 0, which is raised to the first sample.
  const size_t wanted = std::min(static_cast<size_t>(std::max(1.0, rank)), count);
  // The two end ranks are answered from the exact extremes; the ranks between them come from the
  // running total over the bins.
  if (wanted == 1) return smallest;
  if (wanted == count) return largest;
  size_t seen = 0;
  for (size_t i = 0; i < bins.size(); ++i) {
    seen += bins[i];
    // The middle of a bin can lie beyond the samples in it, for instance when they all share one
    // bin, hence the clamp.
    if (seen >= wanted) return std::clamp(BinValue(firstBin + static_cast<int>(i)), smallest, largest);
  }
  return largest;
}

double SampleSeries::Mean() const { return count == 0 ? 0.0 : sum / static_cast<double>(count); }

double SampleSeries::Max() const { return largest; }

FrameProfiler::FrameProfiler() = default;

// Only the difference between two readings taken on the same thread measures work; time the thread
// spends asleep does not count.
double FrameProfiler::ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double FrameProfiler::ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double FrameProfiler::PeakRssMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

FrameProfiler::Heap FrameProfiler::HeapNow() {
#if defined(__EMSCRIPTEN__)
  const struct mallinfo m = mallinfo();  // the browser's C library has the older form only
#else
  const struct mallinfo2 m = mallinfo2();
#endif
  constexpr double kMiB = 1024.0 * 1024.0;
  // Blocks the allocator maps on their own are counted in hblkhd, apart from uordblks, so memory
  // in use is the sum of both.
  return {static_cast<double>(m.uordblks + m.hblkhd) / kMiB, static_cast<double>(m.fordblks) / kMiB};
}

double FrameProfiler::MsSinceProcessStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

// Call once per frame: each call closes the interval opened by the one before, so n calls leave n
// - 1 samples in both series.
void FrameProfiler::FrameBoundary() {
  const auto now = std::chrono::steady_clock::now();
  const double cpu = ProcessCpuMs();
  if (started) {
    frameTimes.Add(std::chrono::duration<double, std::milli>(now - last).count());
    processCpu.Add(cpu - lastProcessCpuMs);
  }
  // The readings from the top are stored, not fresh ones, so the intervals join without gaps and
  // the cost of recording falls into the next frame.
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
  // A negative time means no frame has been rendered yet; later calls change nothing, so this may
  // be called every frame.
  if (firstFrameMs >= 0.0) return;
  MarkStartup("first frame");
  firstFrameMs = lastMarkMs;  // the same reading of the clock, so the steps add up exactly
}

// Stores the time since the previous mark, not since the start: marks at 120 ms and 200 ms give
// steps of 120 and 80.
void FrameProfiler::MarkStartup(const char* step) {
  const double now = MsSinceProcessStart();
  startupSteps.emplace_back(step, now - lastMarkMs);
  lastMarkMs = now;
}

void FrameProfiler::MarkBeside(const char* step, double ms) { besideSteps.emplace_back(step, ms); }

// The counts replace the earlier ones, so the caller passes running totals, not the increase since
// the last call.
void FrameProfiler::SetUiLayer(int directFrames, int cachedFrames, long redrawnTiles) {
  uiDirect = directFrames;
  uiCached = cachedFrames;
  uiRedrawnTiles = redrawnTiles;
}

std::string FrameProfiler::Report() const {
  const Heap heap = HeapNow();
  // One buffer serves every part of the report, so each part must be copied to the string before
  // the next is formatted. snprintf cuts off text that is too long.
  char buf[768];
  // Intervals are one fewer than frame boundaries, so the frame count adds one once the clocks
  // have started.
  std::snprintf(buf, sizeof buf,
                "profile: %zu frames\n"
                "  frame time      median %.2f ms, p99 %.2f ms, max %.2f ms\n"
                "  process cpu     %.2f ms per frame (all threads; median %.2f ms)\n"
                "  cpu per frame   logic+physics %.2f ms, render %.2f ms, ui %.2f ms (means; p99 %.2f / %.2f / %.2f)\n"
                "  peak rss        %.1f MiB\n"
                "  heap            %.1f MiB in use, %.1f MiB freed but held\n"
                "  start to first rendered frame %.0f ms\n",
                frameTimes.Count() + (started ? 1 : 0), frameTimes.Median(), frameTimes.Percentile(99), frameTimes.Max(),
                processCpu.Mean(), processCpu.Median(),
                logic.Mean(), render.Mean(), ui.Mean(), logic.Percentile(99), render.Percentile(99), ui.Percentile(99),
                PeakRssMiB(), heap.inUseMiB, heap.heldFreeMiB, firstFrameMs);
  std::string out = buf;
  // The count starts at -1, which leaves this line out unless SetDrawn has supplied one.
  if (drawnFrames >= 0) {
    std::snprintf(buf, sizeof buf, "  drawn           %d of %zu frames, the 3D view afresh in %d (the rest kept the picture shown)\n",
                  drawnFrames, frameTimes.Count() + (started ? 1 : 0), drawnScenes);
    out += buf;
  }
  // Keeps the percentage from dividing by zero. With 10 direct frames, 30 cached and 60 tiles
  // redrawn, the line says 75 % and 2.0 tiles.
  if (uiDirect + uiCached > 0) {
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
