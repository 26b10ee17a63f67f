// The pointer hooks are empty virtuals; this unit keeps the layer's one-header-one-source shape.
#include "platform/ui/UiPointerHandler.h"
