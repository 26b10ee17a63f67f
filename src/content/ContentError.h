// The error of bad content: which file, which field in it, and what is wrong. Loaders throw it deep
// inside and catch it once at their top (ContentResult.h's GuardedLoad), so the game reports one
// clear line.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace rr {

class ContentError : public std::runtime_error {
 public:
  // `field` is a path inside the file such as "easy[2].levelTime"; empty for the file as a whole.
  ContentError(std::string file, std::string field, std::string message);

  const std::string& File() const { return file; }
  const std::string& Field() const { return field; }
  const std::string& Message() const { return message; }
  // The whole line, "file: field: message" (what() says the same, but stops at a NUL byte).
  const std::string& Line() const { return line; }

  // The file itself could not be read (missing, a folder, too large): the file that names it is
  // the one to blame.
  static ContentError Unreadable(std::string file, std::string message) {
    ContentError e(std::move(file), "", std::move(message));
    e.unreadable = true;
    return e;
  }
  bool IsUnreadable() const { return unreadable; }

  // "file: field: message", or "file: message" without a field. Each part is made printable and
  // kept short (control bytes escaped, a long name cut with "..."), so the line is always one line,
  // never empty, and never megabytes long whatever a file says.
  static std::string Format(const std::string& file, const std::string& field, const std::string& message);
  // `text` made printable and at most `limit` bytes (plus "...").
  static std::string Printable(std::string_view text, size_t limit = 160);

 private:
  std::string file;
  std::string field;
  std::string message;
  std::string line;
  bool unreadable = false;
};

}  // namespace rr
