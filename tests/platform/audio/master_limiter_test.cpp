// The master limiter on sample buffers: a loud burst is held under the ceiling without a clipped
// sample, quiet material comes through untouched (only delayed), and the gain recovers after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/MasterLimiter.h"

namespace rr {
namespace {

constexpr int kRate = 44100;

// Interleaved stereo sine at `amplitude` of full scale, `seconds` long.
std::vector<float> Sine(float amplitude, float seconds, float hz = 440.0f) {
  std::vector<float> out;
  const int frames = static_cast<int>(seconds * kRate);
  for (int i = 0; i < frames; ++i) {
    const float v = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / kRate);
    out.push_back(v);
    out.push_back(-v);
  }
  return out;
}

std::vector<float> Concat(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0.0f;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

int Frames(const std::vector<float>& s) { return static_cast<int>(s.size() / 2); }

TEST(MasterLimiter, QuietMaterialPassesUnchangedOnlyDelayed) {
  for (float makeup : {1.0f, 2.0f}) {
    MasterLimiter limiter(kRate, 2, {.makeupGain = makeup});
    const std::vector<float> in = Sine(0.4f, 0.5f);  // 0.8 after a make-up of 2: under the ceiling
    std::vector<float> out = in;
    limiter.Process(out.data(), Frames(out));
    const size_t lag = static_cast<size_t>(limiter.LatencyFrames()) * 2;
    ASSERT_GT(lag, 0u);
    for (size_t i = 0; i < lag; ++i) ASSERT_EQ(out[i], 0.0f) << "the delay starts silent";
    for (size_t i = lag; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], in[i - lag] * makeup) << "sample " << i;
    EXPECT_FLOAT_EQ(limiter.Gain(), 1.0f) << makeup;
  }
}

TEST(MasterLimiter, ALoudBurstIsHeldUnderTheCeilingAndTheGainRecovers) {
  MasterLimiter limiter(kRate, 2, {.makeupGain = 1.0f, .ceiling = 0.9f, .releaseSeconds = 0.1f});
  // Quiet, then a burst four times full scale (three voices stacked on a hot one), then quiet.
  const std::vector<float> quiet = Sine(0.3f, 0.3f);
  const std::vector<float> in = Concat(Concat(quiet, Sine(4.0f, 0.2f, 97.0f)), Sine(0.3f, 1.5f));
  std::vector<float> out = in;
  limiter.Process(out.data(), Frames(out));

  EXPECT_LE(Peak(out), 0.9f);
  // Held down by the gain, not squared off by the final clamp: a wave's crest may touch the
  // ceiling, but no three samples of a channel in a row sit on it.
  auto onCeiling = [&](size_t i) { return std::fabs(out[i]) >= 0.9f - 1e-6f; };
  for (size_t i = 4; i < out.size(); ++i)
    ASSERT_FALSE(onCeiling(i) && onCeiling(i - 2) && onCeiling(i - 4)) << "a clamped run at sample " << i;
  const size_t burstStart = quiet.size() + static_cast<size_t>(limiter.LatencyFrames()) * 2;
  EXPECT_GT(Peak(out, burstStart, burstStart + 8820), 0.8f) << "the burst is still loud";

  // The last half second of the tail is back to the quiet level.
  const float tail = Peak(out, out.size() - kRate, out.size());
  EXPECT_NEAR(tail, 0.3f, 0.01f);
  EXPECT_GT(limiter.Gain(), 0.99f);
}

TEST(MasterLimiter, SixteenBitSamplesNeverReachFullScale) {
  MasterLimiter limiter(kRate, 2, {.makeupGain = 2.0f, .ceiling = 0.891f});
  // What a mixer hands over when its voices already saturate: a square at full scale.
  std::vector<int16_t> pcm;
  for (int i = 0; i < kRate / 2; ++i) {
    const int16_t v = (i / 50) % 2 ? int16_t{32767} : int16_t{-32768};
    pcm.push_back(v);
    pcm.push_back(v);
  }
  limiter.Process(pcm.data(), static_cast<int>(pcm.size() / 2));
  const auto [lo, hi] = std::minmax_element(pcm.begin(), pcm.end());
  EXPECT_LE(*hi, 29197);  // 0.891 of full scale
  EXPECT_GE(*lo, -29197);
  EXPECT_LT(limiter.Gain(), 0.5f) << "a make-up of 2 on full scale needs the gain under a half";
}

TEST(MasterLimiter, ProcessingInPiecesGivesTheSameAsInOne) {
  const std::vector<float> in = Concat(Sine(0.2f, 0.1f), Sine(3.0f, 0.1f, 61.0f));
  MasterLimiter whole(kRate, 2, {});
  MasterLimiter pieces(kRate, 2, {});
  std::vector<float> a = in, b = in;
  whole.Process(a.data(), Frames(a));
  for (int f = 0, step = 1; f < Frames(b); f += step, step = step % 700 + 37)
    pieces.Process(b.data() + static_cast<size_t>(f) * 2, std::min(step, Frames(b) - f));
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace rr
