// The error of bad content, formatted as one line.
#include "content/ContentError.h"

#include <cstdio>

namespace rr {

// The base class is initialised first, so Format reads the three strings before the members move
// them away. Copying `line` from what() loses nothing, because Printable has already escaped any
// NUL byte.
ContentError::ContentError(std::string file, std::string field, std::string message)
    : std::runtime_error(Format(file, field, message)),
      file(std::move(file)),
      field(std::move(field)),
      message(std::move(message)),
      line(std::runtime_error::what()) {}

std::string ContentError::Printable(std::string_view text, size_t limit) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (out.size() >= limit) {
      out += "...";
      break;
    }
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not taken for control bytes
    // where char is signed. A newline becomes the four characters \x0a.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string ContentError::Format(const std::string& file, const std::string& field, const std::string& message) {
  std::string line = file.empty() ? std::string("(unnamed file)") : Printable(file);
  line += ": ";
  if (!field.empty()) {
    line += Printable(field);
    line += ": ";
  }
  line += message.empty() ? std::string("invalid") : Printable(message, 400);
  return line;
}

}  // namespace rr
