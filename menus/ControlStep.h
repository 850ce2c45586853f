// The control step: once a frame, keys become actions, before the game state runs.
#pragma once

#include "menus/MenuRequest.h"

class CControlStep {
public:
    void Step();

    bool playState = false; // set by the game: its current state is play
    // Raised by the step, taken by the game.
    EMenuRequest request = MENU_REQUEST_NONE;
    bool toggleDebugOverlay = false;
};

extern CControlStep g_controlStep;
