// Percent-encoding of query values.
#include "platform/application/Url.h"

namespace rr {

std::string Url::PercentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char ch : value) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could give a negative index
    // into kHex.
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      // High digit first: a space (0x20) becomes %20.
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out;
}

// The prefix is copied as it stands. A value that is already encoded would be encoded twice, "%20"
// becoming "%2520".
std::string Url::WithValue(std::string_view prefix, std::string_view value) {
  return std::string(prefix) + PercentEncode(value);
}

}  // namespace rr
