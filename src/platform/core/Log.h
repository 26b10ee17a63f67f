// The engine log: plain lines that the game writes and tests read back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rr {

// Detail lines are kept (tests and the line protocol read them) but not echoed: a haptic tap or a
// per-frame event is no news on the console.
enum class LogLevel { Detail, Info, Warning, Error };

class Log {
 public:
  void Detail(std::string_view line) { Write(LogLevel::Detail, line); }
  void Info(std::string_view line) { Write(LogLevel::Info, line); }
  void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  void Error(std::string_view line) { Write(LogLevel::Error, line); }
  void Write(LogLevel level, std::string_view line);

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines; }
  // True when some line equals `text` exactly.
  bool Contains(std::string_view text) const;
  // Number of lines equal to `text`.
  int Count(std::string_view text) const;
  void Clear() { lines.clear(); }

  // Echo every line to standard error as it is written (the game does; tests do not).
  void SetEcho(bool on) { echo = on; }
  // Keep at most this many lines in memory; the oldest are dropped first.
  void SetCapacity(size_t maxLines) { capacity = maxLines; }

 private:
  std::vector<Line> lines;
  size_t capacity = 10000;
  bool echo = false;
};

}  // namespace rr
