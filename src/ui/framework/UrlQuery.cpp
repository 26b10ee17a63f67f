/*
 * Escapes byte by byte, so a multi-byte UTF-8 character becomes several %XX groups.
 */
#include "ui/framework/UrlQuery.h"

namespace rr {

std::string UrlQuery::Encode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned so that c >> 4 stays within 0 to 15: byte 0xE9 gives %E9.
  for (unsigned char c : value) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace rr
