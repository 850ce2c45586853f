// Every name the game looks up in its data: animations, sound events, things, enemy types and
// files.
#pragma once

#include <string>
#include <vector>

// Animation names the game's code asks the animation library for.
const std::vector<std::string>& GameAnimNames();
// Sound event names the game binds at start-up, in binding order (with the ten worlds spelled out).
const std::vector<std::string>& GameSoundEvents();
// Thing names the game's code asks the thing catalogue for.
const std::vector<std::string>& GameThingNames();
// Data files the game opens by fixed name (data paths, backslashes).
const std::vector<std::string>& GameFiles();
