// Master limiter: a sliding minimum of the gain each frame needs, released towards 1 and averaged
// over the look-ahead window. A peak at frame p needs gain r; every frame of the window ending
// W - 1 frames later holds at most r, so their mean, the gain applied when p comes out of the
// delay, is at most r too.
#include "platform/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rr {

namespace {

constexpr int kMaxChannels = 8;

}  // namespace

MasterLimiter::MasterLimiter(int sampleRate, int channelCount, Settings s)
    : settings(s),
      channels(std::clamp(channelCount, 1, kMaxChannels)),
      window(std::max(1, static_cast<int>(std::lround(s.lookaheadSeconds * static_cast<float>(sampleRate))))),
      release(s.releaseSeconds > 0.0f ? std::exp(-1.0f / (s.releaseSeconds * static_cast<float>(sampleRate))) : 0.0f),
      delay(static_cast<size_t>(window * channels), 0.0f),
      needed(static_cast<size_t>(window), 1.0f),
      held(static_cast<size_t>(window), 1.0f),
      heldSum(window) {
  settings.ceiling = std::clamp(settings.ceiling, 0.01f, 1.0f);
  settings.makeupGain = std::max(settings.makeupGain, 0.0f);
}

void MasterLimiter::Step(float* frame) {
  float peak = 0.0f;
  for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]) * settings.makeupGain);
  const float need = peak > settings.ceiling ? settings.ceiling / peak : 1.0f;

  // The smallest need in the window; rescanned only when the frame holding it leaves.
  needed[static_cast<size_t>(head)] = need;
  if (need <= windowMin) {
    windowMin = need;
    windowMinAge = 0;
  } else if (++windowMinAge >= window) {
    windowMin = 2.0f;
    for (int age = 0; age < window; ++age) {
      const float n = needed[static_cast<size_t>((head - age + window) % window)];
      if (n < windowMin) {
        windowMin = n;
        windowMinAge = age;
      }
    }
  }

  heldNow = std::min(windowMin, 1.0f - (1.0f - heldNow) * release);
  heldSum += static_cast<double>(heldNow) - static_cast<double>(held[static_cast<size_t>(head)]);
  held[static_cast<size_t>(head)] = heldNow;
  gain = std::min(1.0f, static_cast<float>(heldSum / window));

  float* in = &delay[static_cast<size_t>(head * channels)];
  for (int c = 0; c < channels; ++c) in[c] = frame[c];
  head = (head + 1) % window;
  const float* out = &delay[static_cast<size_t>(head * channels)];  // the oldest frame
  const float scale = settings.makeupGain * gain;
  for (int c = 0; c < channels; ++c)
    frame[c] = std::clamp(out[c] * scale, -settings.ceiling, settings.ceiling);
}

void MasterLimiter::Process(float* samples, int frames) {
  for (int f = 0; f < frames; ++f) Step(samples + static_cast<std::ptrdiff_t>(f) * channels);
}

void MasterLimiter::Process(int16_t* samples, int frames) {
  float frame[kMaxChannels];
  for (int f = 0; f < frames; ++f) {
    int16_t* s = samples + static_cast<std::ptrdiff_t>(f) * channels;
    for (int c = 0; c < channels; ++c) frame[c] = static_cast<float>(s[c]) / 32768.0f;
    Step(frame);
    for (int c = 0; c < channels; ++c)
      s[c] = static_cast<int16_t>(std::clamp(std::lround(frame[c] * 32768.0f), -32768L, 32767L));
  }
}

}  // namespace rr
