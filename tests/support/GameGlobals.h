// Every global of the game as a fresh program has it, for tests.
#pragma once

// Rebuilds the game's globals (world, catalogues, menus, game object, sound
// catalogues, controls, options …), reseeds the generator with the program's
// first seed and zeroes the level frame counter. The window, its OpenGL
// context, the sound device and the log stay as they are.
void ResetGameGlobals();
