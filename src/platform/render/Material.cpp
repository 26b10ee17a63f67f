// Material is plain data; this unit keeps the layer's one-header-one-source shape.
#include "platform/render/Material.h"
