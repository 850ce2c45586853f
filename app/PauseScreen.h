// Paused play: the picture of the last frame played, dimmed, with "Paused"
// or the level card on it. The world is not drawn again while paused, so
// nothing in it moves.
#pragma once

#include <cstdint>

class CPauseScreen {
public:
    // Takes the frame just drawn, before it is shown, as the paused picture.
    void Capture();
    // The card over black is the one before a level's play begins.
    void Draw(bool card, bool overBlack);

private:
    uint32_t texture_ = 0;
};

extern CPauseScreen g_pauseScreen;
