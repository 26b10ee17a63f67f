/*
 * Desktop build: there is no page here, so `Serve` discards its handler.
 */
#include "desktop/system/PageCommands.h"

namespace rr {

bool PageCommands::Available() { return false; }

void PageCommands::Serve(Handler) {}

}  // namespace rr
