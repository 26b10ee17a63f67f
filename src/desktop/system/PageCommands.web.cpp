// The page calls rigrun_command (exported) through window.rigrunCommand, between frames.
#include "desktop/system/PageCommands.h"

#include <emscripten.h>

namespace rr {
namespace {

PageCommands::Handler& Current() {
  static PageCommands::Handler handler;
  return handler;
}

}  // namespace

bool PageCommands::Available() { return true; }

void PageCommands::Serve(Handler handler) { Current() = std::move(handler); }

}  // namespace rr

extern "C" EMSCRIPTEN_KEEPALIVE const char* rigrun_command(const char* line) {
  // Kept until the next command, which is when the page has read it.
  static std::string answer;
  const auto& handler = rr::Current();
  answer = handler ? handler(line ? line : "") : R"({"ok":false,"error":"the game takes no commands yet"})";
  return answer.c_str();
}
