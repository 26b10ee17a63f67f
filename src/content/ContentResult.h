// What a content loader returns: the loaded value, or the one line saying what is wrong.
#pragma once

#include <string>

namespace rr {

template <class T>
struct ContentResult {
  T value{};
  // Empty on success; otherwise "file: field: message".
  std::string error;

  bool Ok() const { return error.empty(); }
  explicit operator bool() const { return Ok(); }
};

}  // namespace rr
