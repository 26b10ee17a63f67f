// Clips and the WAV header reader that gives their length.
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <fstream>

namespace rr {

namespace {

// Starts from the last byte, the most significant: 44 AC 00 00 gives 44100. The result holds at
// most 4 bytes.
uint32_t ReadLe(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

// Reads only the headers, never the samples. On failure it returns null and, if error is given,
// sets it to the file and the reason; on success error is left alone.
std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, const std::filesystem::path& file,
                                                    std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<const AudioClip> {
    if (error) *error = file.string() + ": " + why;
    return nullptr;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot open the file");
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
    return fail("not a WAV file");
  uint32_t byteRate = 0;
  uint16_t format = 0;
  // Walk the chunks: "fmt " gives the byte rate, "data" the size of the samples.
  unsigned char header[8];
  while (in.read(reinterpret_cast<char*>(header), sizeof header)) {
    std::string_view id(reinterpret_cast<char*>(header), 4);
    uint32_t size = ReadLe(header + 4, 4);
    if (id == "fmt ") {
      unsigned char fmt[16];
      if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return fail("truncated format chunk");
      format = static_cast<uint16_t>(ReadLe(fmt, 2));
      byteRate = ReadLe(fmt + 8, 4);
      // What remains of a longer format chunk is skipped below. Taking off 16 keeps the size odd
      // or even as it was, so the padding still comes out right.
      size -= sizeof fmt;
    } else if (id == "data") {
      // Both are still 0 if "data" comes before "fmt ", so such a file fails here too, and the
      // division below never has a zero divisor.
      if (format != 1 || byteRate == 0) return fail("not PCM samples");
      // 176400 bytes at 88200 bytes a second give 2 seconds.
      float length = static_cast<float>(static_cast<double>(size) / byteRate);
      return std::make_shared<const AudioClip>(std::move(name), file, length);
    }
    // Chunks are padded to an even size.
    in.seekg(size + (size & 1u), std::ios::cur);
  }
  return fail("no sample data");
}

}  // namespace rr
