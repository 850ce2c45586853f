// The level's backdrop: six pictures behind the play field.
#include "view/Backdrop.h"

#include "world/World.h"

#include <GL/gl.h>

CBackdrop g_backdrop;

CBackdrop::CBackdrop() {
    g_loadBackdrop = [](int index, const char* name) { g_backdrop.Load(index, name); };
}

void CBackdrop::Load(int index, const char* name) {
    if (index < 0 || index >= 6) return;
    pictures[index].Release();
    pictures[index].SetName(name);
    pictures[index].LoadFile(name);
}

void CBackdrop::Draw(float opacity) {
    if (opacity == 1.0f)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, opacity);
    for (int i = 0; i < 6; ++i) {
        const int column = i % 3;
        const int x0 = column * 640 / 3;
        const int x1 = (column + 1) * 640 / 3;
        const int y0 = i < 3 ? 240 : 64;
        const int y1 = i < 3 ? 416 : 240;
        glBindTexture(GL_TEXTURE_2D, pictures[i].GlName());
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2i(x0, y0);
        glTexCoord2f(1, 0);
        glVertex2i(x1, y0);
        glTexCoord2f(1, 1);
        glVertex2i(x1, y1);
        glTexCoord2f(0, 1);
        glVertex2i(x0, y1);
        glEnd();
    }
    glEnable(GL_BLEND);
}
