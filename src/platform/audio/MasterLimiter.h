// The last stage of the game's mix: a make-up gain and a look-ahead peak limiter that keeps every
// sample under a ceiling below full scale, so loud moments (a fanfare over the engine and the
// music) get quieter for a moment instead of clipping.
//
// The gain for each frame is the smallest the frames of the look-ahead window need, eased in over
// that window and recovered over the release time; the signal is delayed by the window, so the
// gain is already down when a peak comes out. Material that never needs limiting passes through
// delayed and scaled by the make-up gain only. Process allocates nothing: it is meant for the
// audio thread.
#pragma once

#include <cstdint>
#include <vector>

namespace rr {

class MasterLimiter {
 public:
  struct Settings {
    // Gain applied before limiting, to bring back the headroom the voices were mixed with.
    float makeupGain = 1.0f;
    // Largest magnitude let out, as a share of full scale (0.891 is -1 dBFS).
    float ceiling = 0.891f;
    float lookaheadSeconds = 0.003f;
    // Time for the gain to recover most of the way (to 1/e of its reduction) once a peak has gone.
    float releaseSeconds = 0.15f;
  };

  MasterLimiter(int sampleRate, int channels, Settings settings);

  // Limits `frames` interleaved frames in place (full scale is 1, or 32768 for 16-bit).
  void Process(float* samples, int frames);
  void Process(int16_t* samples, int frames);

  // The limiter's own gain now: 1 while nothing is limited, lower while it holds a peak down.
  float Gain() const { return gain; }
  // How many frames the output lags the input.
  int LatencyFrames() const { return window - 1; }
  int Channels() const { return channels; }

 private:
  // Takes one frame (channels values, full scale 1) and returns the delayed frame, limited.
  void Step(float* frame);

  Settings settings;
  int channels;
  int window;  // look-ahead, frames
  float release;  // per-frame factor on the gain's distance from 1
  std::vector<float> delay;  // window frames of input, a ring
  std::vector<float> needed;  // per window frame: the gain that frame needs, a ring
  // The released minimum of `needed`, and the last `window` of it summed (their mean is the gain).
  std::vector<float> held;
  double heldSum = 0.0;
  float heldNow = 1.0f;
  // The smallest need in the window and how many frames ago it came in.
  float windowMin = 1.0f;
  int windowMinAge = 0;
  int head = 0;
  float gain = 1.0f;
};

}  // namespace rr
