// Rectangles of plain colour: panels and bands behind text.
#include "engine/PlainRect.h"

#include <GL/gl.h>

#include <cstdint>

// A texture of one white texel: a quad drawn with it shows its plain colour,
// through the same textured pipeline as every picture. A software renderer
// builds each pipeline the first time it is used, and one without a
// texture cost 6-9 ms more before the first frame.
unsigned WhiteTexel() {
    static GLuint name = 0;
    if (name == 0) {
        const uint32_t white = 0xFFFFFFFFu;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    }
    return name;
}

void DrawPlainRect(int x0, int y0, int x1, int y1, float r, float g, float b, float a) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, WhiteTexel());
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A colour and texture coordinates on every corner, as the pictures
    // have them: the same vertex layout shares their pipeline too.
    const int corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    glBegin(GL_QUADS);
    for (const auto& corner : corners) {
        glColor4f(r, g, b, a);
        glTexCoord2f(0, 0);
        glVertex2i(corner[0], corner[1]);
    }
    glEnd();
    glColor4f(1, 1, 1, 1);
}
