// A level component that opens a screen by itself: run/ may not include ui/.
#include "run/GameManager.h"
#include "progress/SaveKeys.h"
#include "ui/framework/GUIManager.h"  // the screen manager
