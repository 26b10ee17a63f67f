// Frame timing of a desktop run: wall time per frame, CPU time of the whole process (every thread,
// the software renderer's too) per frame shown, CPU time of the main thread split into game logic
// (with physics), 3D rendering and UI drawing, peak memory, and the time from start to the first
// rendered frame. Printed at exit with --profile.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rr {

// Samples of one measure, in milliseconds. A run may last for hours, so the samples are not kept:
// each one counts in a narrow logarithmic bin (0.1 % wide, from a microsecond up), and the memory
// held follows the spread of the values, not their number. Percentiles are read from the bins,
// within 0.05 % of the nearest-rank sample (and never outside the smallest and largest sample);
// count, sum, mean, smallest and largest are exact.
class SampleSeries {
 public:
  void Add(double ms);
  size_t Count() const { return count; }
  double Sum() const { return sum; }
  // The p-th percentile (0..100) by nearest rank; 0 without samples.
  double Percentile(double p) const;
  double Median() const { return Percentile(50.0); }
  double Mean() const;
  double Max() const;
  // Bytes of memory the series holds besides itself.
  size_t BytesHeld() const { return bins.capacity() * sizeof(uint32_t); }

 private:
  std::vector<uint32_t> bins;  // counts of the bins firstBin, firstBin + 1, ...
  int firstBin = 0;
  size_t count = 0;
  double sum = 0.0, smallest = 0.0, largest = 0.0;
};

class FrameProfiler {
 public:
  FrameProfiler();

  // CPU time of the calling thread, in milliseconds.
  static double ThreadCpuMs();
  // CPU time of the whole process (all threads), in milliseconds.
  static double ProcessCpuMs();
  // Peak resident memory of the process, in MiB.
  static double PeakRssMiB();
  // The C library's heap, every thread's arena and its own mappings: bytes handed out and not yet
  // freed, and bytes freed but still held from the system (resident until reused or returned).
  struct Heap {
    double inUseMiB = 0.0, heldFreeMiB = 0.0;
  };
  static Heap HeapNow();
  // Milliseconds since the process started (roughly: since this library was loaded).
  static double MsSinceProcessStart();

  // Frame boundaries (wall clock and process CPU time); the first call only starts the clocks.
  void FrameBoundary();
  void AddCpu(double logicMs, double renderMs, double uiMs);
  void FirstFrameRendered();
  // Start-up steps: each mark closes the step that ran since the previous mark (or since the
  // process started), so the report shows where the time to the first frame goes.
  void MarkStartup(const char* step);
  // Start-up work of `ms` that ran on another thread beside the steps (its wait, if any, is a step).
  void MarkBeside(const char* step, double ms);
  // The UI layer's counts so far (frames drawn straight, from the cache, tiles redrawn).
  void SetUiLayer(int directFrames, int cachedFrames, long redrawnTiles);
  // Of the frames run, how many were drawn and in how many of those the 3D view was drawn afresh.
  void SetDrawn(int framesDrawn, int scenesDrawn) {
    drawnFrames = framesDrawn;
    drawnScenes = scenesDrawn;
  }

  const SampleSeries& FrameTimes() const { return frameTimes; }
  // Process CPU time between frame boundaries: what one frame shown costs the machine.
  const SampleSeries& ProcessCpu() const { return processCpu; }
  const SampleSeries& Logic() const { return logic; }
  const SampleSeries& Render() const { return render; }
  const SampleSeries& Ui() const { return ui; }
  double StartToFirstFrameMs() const { return firstFrameMs; }
  const std::vector<std::pair<std::string, double>>& StartupSteps() const { return startupSteps; }
  const std::vector<std::pair<std::string, double>>& BesideSteps() const { return besideSteps; }

  // The report, one measure a line.
  std::string Report() const;

 private:
  SampleSeries frameTimes, processCpu, logic, render, ui;
  std::chrono::steady_clock::time_point last;
  double lastProcessCpuMs = 0.0;
  bool started = false;
  double firstFrameMs = -1.0;
  std::vector<std::pair<std::string, double>> startupSteps;  // step, ms it took
  std::vector<std::pair<std::string, double>> besideSteps;
  double lastMarkMs = 0.0;
  int uiDirect = 0, uiCached = 0;
  int drawnFrames = -1, drawnScenes = 0;
  long uiRedrawnTiles = 0;
};

}  // namespace rr
