#include "content/SoundsLoader.h"

#include "content/FieldReader.h"
#include "content/JsonReader.h"
#include "services/SoundType.h"

namespace rr {

namespace {

// The clip a field names, or the field's error.
AudioClipRef ReadClip(const JsonReader& field, const SoundsLoader::ClipSource& clip) {
  const std::string name = field.BareName("a clip of content/sounds/");
  AudioClipRef c = clip(name);
  if (!c) field.Fail("content/sounds/" + name + ".wav is missing or not a PCM WAV file");
  return c;
}

FieldReader<ZorSound> SoundFields(const SoundsLoader::ClipSource& clip) {
  return {
      FieldReader<ZorSound>::Field("type",
                                   [](const JsonReader& f, ZorSound& sound) {
                                     const std::string type = f.NonEmptyString();
                                     const auto parsed = ParseSoundType(type);
                                     if (!parsed) f.Fail("unknown sound type \"" + type + "\"");
                                     sound.type = *parsed;
                                   })
          .Required(),
      FieldReader<ZorSound>::Field("clips",
                                   [clip](const JsonReader& f, ZorSound& sound) {
                                     for (const JsonReader& c : f.Items(SoundsLoader::kMaxClipsPerSound))
                                       sound.clips.push_back(ReadClip(c, clip));
                                   })
          .Required(),
      // A clip plays at most at its recorded loudness; a pitch outside two octaves either way
      // (or at or below zero) is a typing slip, not a sound.
      {"volume", &ZorSound::volume, 0.0f, 1.0f},
      {"pitch", &ZorSound::pitch, 0.25f, 4.0f},
  };
}

}  // namespace

ContentResult<SoundsLoader::Sounds> SoundsLoader::Load(const std::filesystem::path& root, const ClipSource& clip) {
  return GuardedLoad(std::string(File), [&] {
    using F = FieldReader<Sounds>;
    const FieldReader<ZorSound> sound = SoundFields(clip);
    const F fields{
        F::Field("sounds",
                 [&](const JsonReader& f, Sounds& s) {
                   for (const JsonReader& entry : f.NonEmptyItems(kMaxSounds)) s.table.push_back(sound.Read(entry));
                 })
            .Required(),
        {"music", F{
                      F::Field("clip", [&](const JsonReader& f, Sounds& s) { s.music = ReadClip(f, clip); }).Required(),
                      // Allowed, and not read: the music always loops.
                      {"loop", [](const JsonReader&, Sounds&) {}},
                  }},
    };
    return fields.Read(JsonReader::Load(root, std::string(File)));
  });
}

}  // namespace rr
