/*
 * Work gets its own thread: Start picks std::launch::async here.
 */
#include "platform/core/Workers.h"

namespace rr {

bool Workers::Available() { return true; }

}  // namespace rr
