// A screen that is one full-screen picture: the end, lose and all-levels screens.
#pragma once

class CAnim;

class CPictureScreen {
public:
    void Init(const char* animName);
    // The picture from the lower-left corner of the screen.
    void Draw();

    CAnim* picture = nullptr;
};

extern CPictureScreen g_endScreen;
extern CPictureScreen g_loseScreen;
extern CPictureScreen g_allLevelsScreen;
