// The page's save sync (Module.flushSave) and its verdict on storage (Module.saveRefused), both
// set by web/shell.html.
#include "desktop/system/PageSave.h"

#include <emscripten.h>

namespace rr {

bool PageSave::NeedsSync() { return true; }

void PageSave::Sync() {
  EM_ASM({
    if (Module.flushSave) Module.flushSave();
  });
}

bool PageSave::Refused() {
  return EM_ASM_INT({ return Module.saveRefused ? 1 : 0; }) != 0;
}

}  // namespace rr
