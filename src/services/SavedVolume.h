// A volume kept under a saved key, 0 to 1, that an audio source follows: the sound and the music
// managers each keep one.
#pragma once

#include <string_view>

namespace rr {

class AudioSource;
class World;

class SavedVolume {
 public:
  constexpr SavedVolume(std::string_view key, float defaultValue) : key(key), defaultValue(defaultValue) {}

  // The effect volume and the music volume.
  static const SavedVolume Sound;
  static const SavedVolume Music;

  float Read(World& world) const;
  // Stores `value` clamped to 0..1 (a NaN as silence), then applies it to `source` (may be null).
  void Write(World& world, float value, AudioSource* source) const;
  // The source's volume := the saved volume. Nothing here starts or stops it.
  void ApplyTo(World& world, AudioSource* source) const;

 private:
  std::string_view key;
  float defaultValue;
};

}  // namespace rr
