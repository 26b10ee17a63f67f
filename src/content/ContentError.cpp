// The error of bad content, formatted as one line.
#include "content/ContentError.h"

namespace rr {

ContentError::ContentError(std::string file, std::string field, std::string message)
    : std::runtime_error(Format(file, field, message)),
      file(std::move(file)),
      field(std::move(field)),
      message(std::move(message)) {}

std::string ContentError::Format(const std::string& file, const std::string& field, const std::string& message) {
  std::string line = file;
  line += ": ";
  if (!field.empty()) {
    line += field;
    line += ": ";
  }
  line += message;
  return line;
}

}  // namespace rr
