// Opening addresses on the desktop.
#include "desktop/system/SdlApplication.h"

#include <SDL.h>

#include <string>

#include "platform/core/World.h"

namespace rr {

bool SdlApplication::OpenUrl(std::string_view url) {
  Application::OpenUrl(url);
  // SDL needs a null-terminated string, which a string_view does not promise.
  const std::string u(url);
  if (SDL_OpenURL(u.c_str()) == 0) return true;
  // Without a world the failure shows only in the return value.
  if (world) world->log.Warning("cannot open " + u + ": " + SDL_GetError());
  return false;
}

}  // namespace rr
