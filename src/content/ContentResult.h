// What a content loader returns: the loaded value, or the error saying what is wrong. Every loader
// entry point that reads outside data runs through GuardedLoad, so no exception leaves it.
#pragma once

#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <ostream>
#include <string>

#include "content/ContentError.h"

namespace rr {

template <class T>
struct ContentResult {
  T value{};
  // Set when loading failed; the one line is error->Line() (or Message() below).
  std::optional<ContentError> error;

  bool Ok() const { return !error.has_value(); }
  explicit operator bool() const { return Ok(); }
  // "" on success; otherwise "file: field: message".
  std::string Message() const { return error ? error->Line() : std::string(); }
};

// Prints the error line, or "ok" (so `EXPECT_TRUE(r.Ok()) << r.error` reads well).
inline std::ostream& operator<<(std::ostream& out, const std::optional<ContentError>& error) {
  return out << (error ? error->Line() : std::string("ok"));
}

// Turns any failure of `load` into a ContentError: a ContentError as it is, any other exception
// (a library's, the file system's, running out of memory) as an error of `file`, the file being
// read when it happened.
template <class F>
auto GuardedLoad(const std::string& file, F&& load) -> ContentResult<decltype(load())> {
  ContentResult<decltype(load())> result;
  try {
    result.value = load();
    return result;
  } catch (const ContentError& e) {
    result.error = e;
  } catch (const std::bad_alloc&) {
    result.error = ContentError(file, "", "out of memory while reading it");
  } catch (const std::exception& e) {
    result.error = ContentError(file, "", e.what());
  } catch (...) {
    result.error = ContentError(file, "", "unexpected failure while reading it");
  }
  result.value = {};
  return result;
}

// As GuardedLoad, for code that throws on: rethrows whatever `load` throws as a ContentError.
template <class F>
auto ReThrowAsContentError(const std::string& file, F&& load) -> decltype(load()) {
  auto result = GuardedLoad(file, std::forward<F>(load));
  if (!result) throw *result.error;
  return std::move(result.value);
}

}  // namespace rr
