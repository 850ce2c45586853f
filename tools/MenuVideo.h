// The main menu's background video: a looping walk through the meadow, drawn from the game's own
// art.
#pragma once

#include <string>

// Renders and encodes "videos\menu.avi"; answers the number of frames.
int BuildMenuVideo(const std::string& path);
