// The control step: once a frame, keys become actions, before the game state runs.
#pragma once

class CControlStep {
public:
    void Step();
};

extern CControlStep g_controlStep;
