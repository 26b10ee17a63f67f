// Text made safe to stand as one value of a URL's query: letters, digits and -._~ stay, a space
// becomes %20 and every other byte %XX.
#pragma once

#include <string>
#include <string_view>

namespace rr {

class UrlQuery {
 public:
  static std::string Encode(std::string_view value);
};

}  // namespace rr
