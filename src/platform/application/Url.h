// Building addresses from parts that come from outside the code (identifiers, names from
// settings): a value placed into a query is percent-encoded, so it can never add parameters or
// change the address it goes into.
#pragma once

#include <string>
#include <string_view>

namespace rr {

class Url {
 public:
  // Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX, upper-case hex.
  static std::string PercentEncode(std::string_view value);
  // `prefix` (which ends in "=" or ":", as "market://details?id=") followed by the encoded value.
  static std::string WithValue(std::string_view prefix, std::string_view value);
};

}  // namespace rr
