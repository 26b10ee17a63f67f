// Program binary files: reading with every check, writing through a temporary file.
#include "desktop/gl/GlProgramCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace rr {
namespace {

// Eight bytes with no terminator. Find removes a file that starts with anything else, so a change
// to the field order or widths written by Store needs a new value here.
constexpr char kMagic[8] = {'R', 'R', 'G', 'L', 'P', 'B', '1', '\n'};
// Larger than any program binary we make: a length field past it is damage, not a program.
constexpr uint32_t kMaxBytes = 64u << 20;

// `h` lets one hash continue another: hashing b with the hash of a as its start gives the hash of
// a followed by b.
uint64_t Fnv1a(const void* data, size_t size, uint64_t h = 14695981039346656037ull) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}
uint64_t Fnv1a(std::string_view s, uint64_t h = 14695981039346656037ull) { return Fnv1a(s.data(), s.size(), h); }

// Low byte first on any host, as Reader::Uint reads it back: 0x0102 is written as 02 01 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads fields front to back; any read past the end makes it !ok.
struct Reader {
  const std::vector<uint8_t>& data;
  size_t at = 0;
  bool ok = true;
  // `at` never passes the end, so the subtraction cannot wrap, while `at + n` could with a huge
  // damaged length. Once false, `ok` stays false.
  bool Has(size_t n) {
    ok = ok && n <= data.size() - at;
    return ok;
  }
  // A failed read gives 0 and does not advance, so Find can read several fields and test `ok`
  // afterwards.
  uint64_t Uint(int bytes) {
    if (!Has(static_cast<size_t>(bytes))) return 0;
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(data[at + static_cast<size_t>(i)]) << (8 * i);
    at += static_cast<size_t>(bytes);
    return v;
  }
};

}  // namespace

std::filesystem::path GlProgramCache::FileFor(std::string_view sources) const {
  char name[32];
  // The zero byte keeps driver and sources apart: "ab" with "c" and "a" with "bc" hash different
  // bytes. The name takes 20 characters and a terminator.
  std::snprintf(name, sizeof name, "%016llx.bin",
                static_cast<unsigned long long>(Fnv1a(sources, Fnv1a(driver + '\0'))));
  return dir / name;
}

std::optional<GlProgramCache::Binary> GlProgramCache::Find(std::string_view sources) const {
  const auto file = FileFor(sources);
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Windows does not delete a file held open like this, so the stream is closed before Forget can
  // be called.
  in.close();
  Reader r{data};
  Binary b;
  bool whole = r.Has(sizeof kMagic) && std::memcmp(data.data(), kMagic, sizeof kMagic) == 0;
  if (!whole) {
    Forget(sources);
    return std::nullopt;
  }
  r.at = sizeof kMagic;
  // Fields in order: magic 8, sources hash 8, driver length 4, driver, format 4, count 4, program,
  // checksum 8. A 10-byte driver name and a 100-byte program make 146 bytes.
  const uint64_t sourcesHash = r.Uint(8);
  const uint64_t driverLength = r.Uint(4);
  std::string madeBy;
  if (r.Has(driverLength)) {
    madeBy.assign(reinterpret_cast<const char*>(data.data() + r.at), driverLength);
    r.at += driverLength;
  }
  b.format = static_cast<unsigned>(r.Uint(4));
  const uint64_t count = r.Uint(4);
  // The length is checked before anything is copied, so a damaged count cannot cause a huge
  // allocation or a read past the end.
  whole = whole && r.ok && count <= kMaxBytes && r.Has(count);
  if (whole) {
    b.bytes.assign(data.begin() + static_cast<std::ptrdiff_t>(r.at), data.begin() + static_cast<std::ptrdiff_t>(r.at + count));
    r.at += count;
  }
  const size_t body = r.at;
  const uint64_t checksum = r.Uint(8);
  // Bytes left over after the checksum also fail the file. Comparing the driver and the sources
  // hash catches two keys that share a file name.
  whole = whole && r.ok && r.at == data.size() && checksum == Fnv1a(data.data(), body) && madeBy == driver &&
          sourcesHash == Fnv1a(sources) && !b.bytes.empty();
  if (!whole) {
    Forget(sources);
    return std::nullopt;
  }
  return b;
}

bool GlProgramCache::Store(std::string_view sources, const Binary& binary) const {
  // The same limits as in Find, so that no file is written that Find would then remove.
  if (binary.bytes.empty() || binary.bytes.size() > kMaxBytes) return false;
  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  PutU64(out, Fnv1a(sources));
  PutU32(out, static_cast<uint32_t>(driver.size()));
  out.insert(out.end(), driver.begin(), driver.end());
  PutU32(out, binary.format);
  PutU32(out, static_cast<uint32_t>(binary.bytes.size()));
  out.insert(out.end(), binary.bytes.begin(), binary.bytes.end());
  PutU64(out, Fnv1a(out.data(), out.size()));
  std::error_code ec;
  // The result is not looked at here: without the folder, opening the temporary file fails below.
  std::filesystem::create_directories(dir, ec);
  const auto file = FileFor(sources);
  auto temporary = file;
  temporary += ".part";
  {
    std::ofstream o(temporary, std::ios::binary | std::ios::trunc);
    if (!o) return false;
    o.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!o.flush()) {
      o.close();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  // The stream was closed at the end of the block above, since Windows may refuse to rename an
  // open file.
  std::filesystem::rename(temporary, file, ec);
  if (!ec) return true;
  std::filesystem::remove(temporary, ec);
  return false;
}

void GlProgramCache::Forget(std::string_view sources) const {
  // With an error code, remove does not throw on a file system error, and a file that is not there
  // counts as no error.
  std::error_code ec;
  std::filesystem::remove(FileFor(sources), ec);
}

}  // namespace rr
