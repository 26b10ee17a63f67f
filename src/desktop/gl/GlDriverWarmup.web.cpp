// A browser has no GL driver of the machine's to load ahead: nothing to warm.
#include "desktop/gl/GlDriverWarmup.h"

namespace rr {

bool GlDriverWarmup::Begin() { return false; }

void GlDriverWarmup::Finish() {}

}  // namespace rr
