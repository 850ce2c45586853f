// What the menus ask of the game's flow. A menu or the control step raises a
// request; the game carries it out right after the step that raised it, so
// its state list changes in the same frame as the key that asked.
#pragma once

#include <cstdint>

enum EMenuRequest : int32_t {
    MENU_REQUEST_NONE,
    MENU_REQUEST_NEXT_STATE, // a new game, or a level chosen: on down the state list
    MENU_REQUEST_QUIT,       // the end screen, then the program ends
    MENU_REQUEST_MAIN_MENU,  // Escape: the main menu, then a new game
    MENU_REQUEST_SOLUTION,   // S on a level of the levels menu: its winning replay plays
};

// The longest level path the game keeps, with its terminator.
constexpr int kLevelPathSize = 256;
