// Loads the system's GL driver on a worker thread while the main thread starts SDL and creates
// the window. Loading the driver (and the compiler it brings, on a software renderer) is most of
// what opening the window costs; once its libraries are in the process, the window's own GL
// set-up finds them loaded. The worker opens a display connection of its own, asks GLX for its
// extensions (which makes GLX load the driver) and keeps the connection until Finish, so that the
// libraries stay loaded until the window's context holds them. Where there is no X display, or
// SDL is told to use another video driver, it does nothing; any failure only loses the head start.
#pragma once

#include <thread>

namespace rr {

class GlDriverWarmup {
 public:
  GlDriverWarmup() = default;
  ~GlDriverWarmup() { Finish(); }
  GlDriverWarmup(const GlDriverWarmup&) = delete;
  GlDriverWarmup& operator=(const GlDriverWarmup&) = delete;

  // Starts the worker, unless it is running already or there is nothing to warm. Returns whether
  // a worker started.
  bool Begin();
  // Waits for the worker and closes its connection (call once the window's GL context exists).
  void Finish();
  // After Finish: whether the worker got as far as an answer from GLX.
  bool Warmed() const { return warmed; }

 private:
  std::thread worker;
  void* display = nullptr;  // the worker's own connection, closed in Finish
  void* library = nullptr;
  bool warmed = false;
};

}  // namespace rr
