// Water and mirroring ground: sprites drawn with their reflection, splashes and wave rings.
#pragma once

class CAnim;
class CCellGrid;
class CPicture;

class CWater {
public:
    // Shows a moving object of the level with its reflection in the ground
    // below it and, standing in water, now and then a wave ring. Answers
    // the frame to show next, as the animation's own draw does.
    int ShowWithReflection(CPicture& shown, const CCellGrid& grid, CAnim* anim, int x, int y,
                           bool mirrorX, bool mirrorY, int frame, float rotation = 0.0f) const;
    // One drop of water thrown up; `push` moves it sideways.
    void Splash(int x, int y, int push) const;
    // One growing ring on the water.
    void Wave(int x, int y) const;

    // The world sets them as it finds its effects.
    CAnim* dropAnim = nullptr;
    CAnim* ringAnim = nullptr;
};

extern CWater g_water;
