/*
 * Desktop build: no sync is needed and storage is never refused.
 */
#include "desktop/system/PageSave.h"

namespace rr {

bool PageSave::NeedsSync() { return false; }

void PageSave::Sync() {}

bool PageSave::Refused() { return false; }

}  // namespace rr
