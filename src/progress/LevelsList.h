// An ordered list of levels (easy, hard or free mode), in play order.
#pragma once

#include "progress/CatalogueList.h"
#include "progress/Level.h"

namespace rr {

using LevelsList = CatalogueList<Level>;
using LevelRef = LevelsList::Entry;

}  // namespace rr
