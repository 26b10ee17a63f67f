// Text is data; the desktop draws it.
#include "platform/ui/Text.h"
