// The application service on the desktop (and in the browser build, where addresses open in a new
// tab): addresses open in the system's browser or store app.
#pragma once

#include "platform/application/Application.h"

namespace rr {

class SdlApplication final : public Application {
 public:
  explicit SdlApplication(World* world) : Application(world) {
#if defined(__EMSCRIPTEN__)
    platform = PlatformKind::Browser;
#else
    platform = PlatformKind::Desktop;
#endif
  }
  // Through SDL_OpenURL, which hands the address to the desktop's handler without a shell.
  bool OpenUrl(std::string_view url) override;
};

}  // namespace rr
