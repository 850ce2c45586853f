// The display values shared by the window, the textures and the drawing code.
#include "engine/Display.h"

SDisplay g_display;
