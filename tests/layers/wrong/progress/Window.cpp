// Saved data that opens a window of its own.
#include <SDL.h>
#include <string>
