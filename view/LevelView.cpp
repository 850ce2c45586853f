// The level's pictures: the composed frame and the bands.
#include "view/LevelView.h"

#include "core/Picture.h"
#include "engine/AnimDraw.h"
#include "world/World.h"

#include <GL/gl.h>

namespace {

void DrawBand(int y0, int y1) {
    glBegin(GL_QUADS);
    glVertex2i(0, y0);
    glVertex2i(640, y0);
    glVertex2i(640, y1);
    glVertex2i(0, y1);
    glEnd();
}

} // namespace

void DrawLevel(const CWorld& world) {
    const CPicture& shown = g_levelPicture;
    glEnable(GL_BLEND);
    DrawPicture(shown, 0, shown.BandsAt());

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    // The bands are drawn with the last sprite's blending. Where that leaves
    // nothing of what lies below (opaque black over one-minus-source-alpha
    // or zero), blending is switched off: the same pixels, without reading
    // a fifth of the screen back.
    GLint below = 0;
    glGetIntegerv(GL_BLEND_DST, &below);
    const bool opaque = below == GL_ONE_MINUS_SRC_ALPHA || below == GL_ZERO;
    if (opaque) glDisable(GL_BLEND);
    glColor4f(0, 0, 0, 1);
    DrawBand(0, 64);
    DrawBand(416, 480);
    glColor4f(1, 1, 1, 1);
    if (opaque) glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);

    DrawPicture(shown, shown.BandsAt(), shown.Count());
    if (world.debugOverlay) DrawLevelDebug(world);
}
