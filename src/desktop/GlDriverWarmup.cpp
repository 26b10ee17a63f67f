// The GL driver loaded ahead of the window.
#include "desktop/GlDriverWarmup.h"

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
  worker = std::thread([this] {
    library = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    using QueryExtensions = const char* (*)(Display*, int);
    auto query = reinterpret_cast<QueryExtensions>(dlsym(library, "glXQueryExtensionsString"));
    Display* d = XOpenDisplay(nullptr);
    display = d;
    if (!d || !query) return;
    warmed = query(d, DefaultScreen(d)) != nullptr;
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
