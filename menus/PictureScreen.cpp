// The full-screen picture screens.
#include "menus/PictureScreen.h"

#include "core/Anim.h"
#include "engine/AnimDraw.h"

// Each screen looks its picture up once by name and draws nothing if there is none.
CPictureScreen g_endScreen;
CPictureScreen g_loseScreen;
CPictureScreen g_allLevelsScreen;

void CPictureScreen::Init(const char* animName) {
    picture = FindAnim(animName);
}

void CPictureScreen::Draw() {
    if (picture) DrawAnim(*picture, 0, 0, false, false, -1);
}
