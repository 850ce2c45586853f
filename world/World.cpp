// The level being played.
#include "world/World.h"

CWorld g_world;
