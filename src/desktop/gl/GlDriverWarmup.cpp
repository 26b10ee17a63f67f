// The GL driver loaded ahead of the window.
#include "desktop/gl/GlDriverWarmup.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace rr {

bool GlDriverWarmup::Begin() {
  if (worker.joinable() || warmed) return false;
  const char* x = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!x || !*x || (driver && *driver && std::strcmp(driver, "x11") != 0)) return false;
  // Two threads talk to X from here on (each on its own connection); Xlib wants to know before
  // its first call.
  XInitThreads();
  // The connection is made here, before SDL makes its own: two threads connecting at once can
  // leave one without a display.
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  display = d;
  worker = std::thread([this, d] {
    library = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    using QueryExtensions = const char* (*)(Display*, int);
    auto query = reinterpret_cast<QueryExtensions>(dlsym(library, "glXQueryExtensionsString"));
    if (query) warmed = query(d, DefaultScreen(d)) != nullptr;
  });
  return true;
}

void GlDriverWarmup::Finish() {
  if (worker.joinable()) worker.join();
  if (display) XCloseDisplay(static_cast<Display*>(display));
  display = nullptr;
  if (library) dlclose(library);
  library = nullptr;
}

}  // namespace rr
