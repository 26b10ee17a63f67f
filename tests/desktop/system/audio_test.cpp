// The SDL_mixer audio device: the resampling voice renderer (pitch, loops, ends, volume, pauses)
// and, on SDL's dummy output, clips that start, end by themselves and stop.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "desktop/system/SdlAudioDevice.h"
#include "platform/core/Log.h"

namespace rr {
namespace {

using Voice = SdlAudioDevice::Voice;

// A mono clip whose samples count 0, 100, 200, ...: every output sample tells where it came from.
std::shared_ptr<SdlAudioDevice::Pcm> Ramp(int frames) {
  auto p = std::make_shared<SdlAudioDevice::Pcm>();
  p->channels = 1;
  for (int i = 0; i < frames; ++i) p->samples.push_back(static_cast<int16_t>(i * 100));
  return p;
}

std::vector<int16_t> RenderFrames(Voice& v, int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames), -1);
  SdlAudioDevice::Render(v, out.data(), frames, 1);
  return out;
}

TEST(AudioVoiceRender, PitchResamplesAndLoopsWrap) {
  struct Row {
    const char* name;
    float pitch;
    bool loop;
    std::vector<int16_t> expected;  // 6 frames from a 4-frame ramp
    bool finished;
  };
  const Row rows[] = {
      {"as recorded, then silence", 1.0f, false, {0, 100, 200, 300, 0, 0}, true},
      {"double speed", 2.0f, false, {0, 200, 0, 0, 0, 0}, true},
      {"half speed interpolates", 0.5f, false, {0, 50, 100, 150, 200, 250}, false},
      {"looping wraps to the start", 1.0f, true, {0, 100, 200, 300, 0, 100}, false},
  };
  for (const Row& r : rows) {
    Voice v;
    v.pcm = Ramp(4);
    v.pitch = r.pitch;
    v.loop = r.loop;
    EXPECT_EQ(RenderFrames(v, 6), r.expected) << r.name;
    EXPECT_EQ(v.finished.load(), r.finished) << r.name;
  }
}

TEST(AudioVoiceRender, VolumeScalesAndPausesHoldThePlace) {
  Voice v;
  v.pcm = Ramp(8);
  std::atomic<bool> global{false};
  v.globalPause = &global;
  v.volume = 0.5f;
  EXPECT_EQ(RenderFrames(v, 2), (std::vector<int16_t>{0, 50}));
  v.paused = true;
  EXPECT_EQ(RenderFrames(v, 2), (std::vector<int16_t>{0, 0}));
  v.paused = false;
  global = true;
  EXPECT_EQ(RenderFrames(v, 2), (std::vector<int16_t>{0, 0}));
  global = false;
  v.volume = 1.0f;
  // Picks up where it was held: frames 2 and 3.
  EXPECT_EQ(RenderFrames(v, 2), (std::vector<int16_t>{200, 300}));
}

// A 16-bit mono PCM WAV of `seconds` of a square tone, quiet unless `amplitude` says otherwise.
void WriteWav(const std::string& path, float seconds, int16_t amplitude = 2000) {
  const int rate = 22050, n = static_cast<int>(rate * seconds);
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + n * 2);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(n * 2);
  for (int i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(((i / 25) % 2) ? amplitude : -amplitude)));
}

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    if (!device.Open(error)) GTEST_SKIP() << "no audio output here: " << error;
  }
  // Waits (in real time: the dummy output plays at the real rate) until `done` or 3 s.
  template <class F>
  bool Eventually(F done) {
    for (int i = 0; i < 300; ++i) {
      device.Update(0.01f);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  Log log;
  SdlAudioDevice device{log};
};

TEST_F(SdlAudioDeviceTest, AClipPlaysOutAndALoopPlaysOnUntilStopped) {
  const std::string wav = std::string(RIGRUN_TEST_BINARY_DIR) + "/audio_test_blip.wav";
  WriteWav(wav, 0.15f);
  auto clip = std::make_shared<AudioClip>("Blip", wav, 0.15f);

  const AudioVoice once = device.Start(clip, {0.8f, 1.0f, false});
  const AudioVoice loop = device.Start(clip, {0.8f, 1.5f, true});
  ASSERT_NE(once, 0u);
  ASSERT_NE(loop, 0u);
  EXPECT_TRUE(device.IsActive(once));
  EXPECT_TRUE(Eventually([&] { return !device.IsActive(once); })) << "a one-shot ends by itself";
  EXPECT_TRUE(device.IsActive(loop));
  EXPECT_EQ(device.ActiveVoiceCount(), 1);
  device.Stop(loop);
  EXPECT_FALSE(device.IsActive(loop));
  EXPECT_EQ(device.ActiveVoiceCount(), 0);
  device.Stop(loop);  // stopping again, or an unknown voice, is harmless
  device.SetPitch(12345, 2.0f);
}

TEST_F(SdlAudioDeviceTest, TheGlobalPauseHoldsAOneShot) {
  const std::string wav = std::string(RIGRUN_TEST_BINARY_DIR) + "/audio_test_short.wav";
  WriteWav(wav, 0.05f);
  auto clip = std::make_shared<AudioClip>("Short", wav, 0.05f);
  device.SetPaused(true);
  const AudioVoice v = device.Start(clip, {});
  ASSERT_NE(v, 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  device.Update(0.3f);
  EXPECT_TRUE(device.IsActive(v)) << "held by the pause";
  device.SetPaused(false);
  EXPECT_TRUE(Eventually([&] { return !device.IsActive(v); }));
}

TEST_F(SdlAudioDeviceTest, AMissingFileGivesNoVoiceAndAWarning) {
  auto clip = std::make_shared<AudioClip>("Missing", "no/such/file.wav", 1.0f);
  EXPECT_EQ(device.Start(clip, {}), 0u);
  EXPECT_EQ(device.Start(nullptr, {}), 0u);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().back().text.find("Missing"), std::string::npos);
}

// SDL's disk output records the mixed stream: six voices near full scale at once come out loud
// but under the master limiter's ceiling, not one sample at full scale.
TEST(SdlAudioDeviceMix, LoudVoicesTogetherStayUnderFullScale) {
  const std::string raw = std::string(RIGRUN_TEST_BINARY_DIR) + "/audio_test_mix.raw";
  const std::string wav = std::string(RIGRUN_TEST_BINARY_DIR) + "/audio_test_loud.wav";
  std::remove(raw.c_str());
  WriteWav(wav, 0.3f, 30000);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  {
    Log log;
    SdlAudioDevice device{log};
    std::string error;
    if (!device.Open(error)) GTEST_SKIP() << "no disk audio output here: " << error;
    auto clip = std::make_shared<AudioClip>("Loud", wav, 0.3f);
    std::vector<AudioVoice> voices;
    for (int i = 0; i < 6; ++i) voices.push_back(device.Start(clip, {1.0f, 1.0f + 0.01f * i, false}));
    for (AudioVoice v : voices) ASSERT_NE(v, 0u);
    for (int i = 0; i < 100 && device.ActiveVoiceCount() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      device.Update(0.01f);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the limiter's delay plays out
  }
  unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream in(raw, std::ios::binary);
  std::vector<int16_t> samples;
  for (int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
  ASSERT_GT(samples.size(), 44100u / 4) << "a quarter second or more recorded";
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LE(peak, 29197) << "under -1 dBFS";
  EXPECT_GT(peak, 20000) << "and still loud";
}

}  // namespace
}  // namespace rr
