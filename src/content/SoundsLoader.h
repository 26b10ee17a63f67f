// Reads the sound manager's table and the music track (content/sounds/sounds.json):
//
//   { "sounds": [ { "type": "Coins", "clips": ["coin"], "volume": 0.9, "pitch": 1.0 }, ... ],
//     "music": { "clip": "music", "loop": true } }
//
// "type" is a SoundType's name; every clip is content/sounds/<name>.wav and must read as PCM WAV.
// "volume" and "pitch" are optional (1); "music" is optional, and the music always loops.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentResult.h"
#include "platform/audio/AudioClip.h"
#include "services/ZorSound.h"

namespace rr {

class SoundsLoader {
 public:
  static constexpr std::string_view File = "content/sounds/sounds.json";
  static constexpr size_t kMaxSounds = 64;
  static constexpr size_t kMaxClipsPerSound = 16;

  struct Sounds {
    std::vector<ZorSound> table;
    AudioClipRef music;
  };
  // The clip of a bare name (content/sounds/<name>.wav), none when it cannot be read.
  using ClipSource = std::function<AudioClipRef(const std::string& name)>;

  // `root` holds content/.
  static ContentResult<Sounds> Load(const std::filesystem::path& root, const ClipSource& clip);
};

}  // namespace rr
