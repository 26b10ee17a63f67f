// Only includes the layers below run/: nothing to report here.
#pragma once
#include <vector>
#include "platform/core/Component.h"
#include "progress/LevelsList.h"
#include "services/SoundType.h"
#include "SourceDir.h"
