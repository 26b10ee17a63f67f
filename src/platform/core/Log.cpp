/*
 * Stores log lines in order, echoing them on request, and searches them by exact text.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace rr {

void Log::Write(LogLevel level, std::string_view line) {
  if (echo && level != LogLevel::Detail) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // The length is passed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  }
  // At a capacity of 10000, a full log sheds its oldest 5000 lines at once, which spares shifting
  // the vector on each write.
  if (lines.size() >= capacity && !lines.empty()) lines.erase(lines.begin(), lines.begin() + lines.size() / 2);
  lines.push_back({level, std::string(line)});
}

bool Log::Contains(std::string_view text) const {
  return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; });
}

int Log::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace rr
