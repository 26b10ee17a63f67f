// A sound the game can play: a name, the file it comes from and its length. Clips are shared and
// never change once made; the audio device loads the file's samples when it first plays one.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace rr {

class AudioClip {
 public:
  // `length` in seconds at pitch 1; 0 when unknown (a headless play of such a clip ends at the
  // next frame).
  explicit AudioClip(std::string name, std::filesystem::path path = {}, float length = 0.0f)
      : name(std::move(name)), path(std::move(path)), length(length) {}

  // A clip for a PCM WAV file, its length read from the header; nullptr, with the reason in
  // `error`, when the file is missing or not a PCM WAV.
  static std::shared_ptr<const AudioClip> FromWav(std::string name, const std::filesystem::path& file,
                                                  std::string* error = nullptr);

  const std::string& Name() const { return name; }
  const std::filesystem::path& Path() const { return path; }
  float Length() const { return length; }

 private:
  std::string name;
  std::filesystem::path path;
  float length;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace rr
