// Commands from the web page to the game: the line protocol's requests, which a page cannot write
// to a standard input, come through window.rigrunCommand(line) and its answer is the protocol's
// answer line (web/shell.html). On the desktop the protocol has standard input and this does
// nothing.
#pragma once

#include <functional>
#include <string>

namespace rr {

class PageCommands {
 public:
  using Handler = std::function<std::string(const std::string& line)>;
  // Whether there is a page to take commands from (the browser).
  static bool Available();
  // Answers the page's commands with `handler` from now on (the browser); nothing on the desktop.
  static void Serve(Handler handler);
};

}  // namespace rr
