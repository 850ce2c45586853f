// The control step: once a frame, keys become actions, before the game state runs.
#pragma once

#include "menus/MenuRequest.h"

class CControlStep {
public:
    void Step();

    bool playState = false;    // set by the game: its current state is play, not paused
    bool pauseAllowed = false; // set by the game: P may pause or resume play now
    // Raised by the step, taken by the game.
    EMenuRequest request = MENU_REQUEST_NONE;
    bool toggleDebugOverlay = false;
    bool togglePause = false;
    bool showCard = false; // H in play, unless it is one of the player's keys
};

extern CControlStep g_controlStep;
