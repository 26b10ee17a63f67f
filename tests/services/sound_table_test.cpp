// The authored sound table and its clips: every kind has an entry, and every clip it names is a
// short mono 16-bit WAV that the game can read; the music is a long loop, not a short one.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/audio/AudioClip.h"
#include "services/SoundType.h"

namespace rr {
namespace {
namespace fs = std::filesystem;

const fs::path kSounds = fs::path(RIGRUN_SOURCE_DIR) / "content" / "sounds";

TEST(SoundTable, NamesEveryKindOnceWithClipsThatLoad) {
  std::ifstream in(kSounds / "sounds.json");
  ASSERT_TRUE(in) << kSounds / "sounds.json";
  const nlohmann::json table = nlohmann::json::parse(in);

  std::set<SoundType> kinds;
  for (const auto& entry : table.at("sounds")) {
    const std::string name = entry.at("type");
    SCOPED_TRACE(name);
    auto type = ParseSoundType(name);
    ASSERT_TRUE(type) << "no such kind";
    EXPECT_TRUE(kinds.insert(*type).second) << "a second entry would never play";
    ASSERT_FALSE(entry.at("clips").empty());
    for (const std::string clip : entry.at("clips")) {
      std::string error;
      EXPECT_TRUE(AudioClip::FromWav(clip, kSounds / (clip + ".wav"), &error)) << error;
    }
    const float volume = entry.value("volume", 1.0f), pitch = entry.value("pitch", 1.0f);
    EXPECT_TRUE(volume > 0.0f && volume <= 1.0f) << volume;
    EXPECT_GT(pitch, 0.0f);
  }
  for (int code = 1; code <= 12; ++code) EXPECT_TRUE(kinds.count(static_cast<SoundType>(code))) << code;
  const std::string music = table.at("music").at("clip");
  EXPECT_TRUE(AudioClip::FromWav(music, kSounds / (music + ".wav")));
}

TEST(SoundTable, ClipsAreMono16BitAt22kHzEffectsShortTheMusicLong) {
  std::ifstream table(kSounds / "sounds.json");
  const std::string music = nlohmann::json::parse(table).at("music").at("clip");
  int clips = 0;
  for (const auto& file : fs::directory_iterator(kSounds)) {
    if (file.path().extension() != ".wav") continue;
    SCOPED_TRACE(file.path().filename().string());
    ++clips;
    std::string error;
    auto clip = AudioClip::FromWav(file.path().stem().string(), file.path(), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GT(clip->Length(), 0.0f);
    if (clip->Name() == music) {
      // Long enough not to be heard going round on a level, small enough to ship.
      EXPECT_GE(clip->Length(), 30.0f);
      EXPECT_LE(clip->Length(), 60.0f);
    } else {
      EXPECT_LE(clip->Length(), 4.0f);
    }
    // The format fields of the header: channels, sample rate, bits per sample.
    std::ifstream in(file.path(), std::ios::binary);
    unsigned char h[36];
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(h), sizeof h));
    EXPECT_EQ(h[22] | h[23] << 8, 1);
    EXPECT_EQ(h[24] | h[25] << 8 | h[26] << 16, 22050);
    EXPECT_EQ(h[34] | h[35] << 8, 16);
  }
  EXPECT_GE(clips, 12);
}

}  // namespace
}  // namespace rr
