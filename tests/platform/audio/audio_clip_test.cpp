// Clip lengths from WAV headers, and the files that are refused.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioClip.h"

namespace rr {
namespace {
namespace fs = std::filesystem;

// Appends the lowest bytes of v, least significant first, as RIFF files store numbers. Put(out,
// 22050, 4) writes 22 56 00 00 in hex.
void Put(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A PCM WAV of `frames` silent frames; `extraChunk` puts a LIST chunk (odd size, padded) first.
std::string Wav(uint32_t rate, uint16_t channels, uint32_t frames, bool extraChunk, uint16_t format = 1) {
  const uint16_t bits = 16;
  std::string fmt, body;
  Put(fmt, format, 2);
  Put(fmt, channels, 2);
  Put(fmt, rate, 4);
  // Bytes per second, followed by bytes per frame. For 22050 Hz mono that is 44100 and 2, so 11025
  // frames take 22050 bytes and last 0.5 seconds.
  Put(fmt, rate * channels * bits / 8, 4);
  Put(fmt, channels * bits / 8, 2);
  Put(fmt, bits, 2);
  if (extraChunk) {
    body += "LIST";
    // The chunk declares 3 bytes but 4 follow, because the pad byte is not counted. A reader that
    // skips only the declared size lands one byte short of "fmt ".
    Put(body, 3, 4);
    // The explicit length keeps the zero pad byte, which would otherwise end the string.
    body += std::string("abc\0", 4);
  }
  body += "fmt ";
  Put(body, static_cast<uint32_t>(fmt.size()), 4);
  body += fmt;
  body += "data";
  Put(body, frames * channels * bits / 8, 4);
  body += std::string(frames * channels * bits / 8, '\0');
  std::string out = "RIFF";
  // The RIFF size counts the "WAVE" tag and the chunks, but not the first 8 bytes of the file.
  Put(out, static_cast<uint32_t>(body.size() + 4), 4);
  return out + "WAVE" + body;
}

class AudioClipFromWav : public ::testing::Test {
 protected:
  AudioClipFromWav() {
    fs::create_directories(RIGRUN_TEST_BINARY_DIR "/scratch");
    // mkdtemp writes the unique name over the X's in place, so it needs a writable string, and the
    // parent directory must already exist.
    std::string pattern = RIGRUN_TEST_BINARY_DIR "/scratch/clip-XXXXXX";
    dir = mkdtemp(pattern.data());
  }
  ~AudioClipFromWav() override { fs::remove_all(dir); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(dir / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return dir / name;
  }
  fs::path dir;
};

TEST_F(AudioClipFromWav, ReadsTheLengthFromTheHeader) {
  struct Row {
    const char* name;
    std::string bytes;
    float length;
  };
  const Row rows[] = {
      {"mono.wav", Wav(22050, 1, 11025, false), 0.5f},
      {"stereo.wav", Wav(44100, 2, 88200, false), 2.0f},
      {"with-list-chunk.wav", Wav(22050, 1, 2205, true), 0.1f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string error;
    auto clip = AudioClip::FromWav("horn", Write(r.name, r.bytes), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "horn");
    EXPECT_EQ(clip->Path(), dir / r.name);
    EXPECT_NEAR(clip->Length(), r.length, 1e-6f);
  }
}

TEST_F(AudioClipFromWav, RefusesWhatIsNotAPcmWavWithAReason) {
  std::string truncated = Wav(22050, 1, 100, false);
  // The format chunk's contents run from byte 20 to 36, so the cut at 30 falls inside them.
  truncated.resize(30);
  struct Row {
    const char* name;
    std::string bytes;
  };
  // The second row is well formed but carries format tag 3, floating-point samples, instead of 1
  // for PCM.
  const Row rows[] = {
      {"text.wav", "hello, not a sound"},
      {"float.wav", Wav(22050, 1, 100, false, 3)},
      {"truncated.wav", truncated},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string error;
    EXPECT_FALSE(AudioClip::FromWav("x", Write(r.name, r.bytes), &error));
    // The reason must name the file, so that a failed load can be traced to it.
    EXPECT_NE(error.find(r.name), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(AudioClip::FromWav("x", dir / "missing.wav", &error));
  EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
}

}  // namespace
}  // namespace rr
