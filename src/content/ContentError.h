// The one error that bad content raises: which file, which field in it, and what is wrong. Loaders
// throw it deep inside and catch it once at their top, so the game reports one clear line.
#pragma once

#include <stdexcept>
#include <string>

namespace rr {

class ContentError : public std::runtime_error {
 public:
  // `field` is a path inside the file such as "easy[2].levelTime"; empty for the file as a whole.
  ContentError(std::string file, std::string field, std::string message);

  const std::string& File() const { return file; }
  const std::string& Field() const { return field; }
  const std::string& Message() const { return message; }

  // "file: field: message", or "file: message" without a field.
  static std::string Format(const std::string& file, const std::string& field, const std::string& message);

 private:
  std::string file;
  std::string field;
  std::string message;
};

}  // namespace rr
