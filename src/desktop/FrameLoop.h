// Drives a DesktopHost's frames: RunFrame until it says stop, then FinishRun. On the desktop this
// thread loops and keeps to the host's frame rate; in the browser (FrameLoop.web.cpp) the page's
// animation frames call RunFrame, since a page that loops never draws.
#pragma once

namespace rr {

class DesktopHost;

class FrameLoop {
 public:
  // The exit code of FinishRun. In the browser it does not return: the page goes on calling.
  static int Run(DesktopHost& host);
};

}  // namespace rr
