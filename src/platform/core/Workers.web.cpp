// The browser build has no threads (web/README.md says why).
#include "platform/core/Workers.h"

namespace rr {

bool Workers::Available() { return false; }

}  // namespace rr
