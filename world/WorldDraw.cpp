// Drawing the world's own pieces: holes, Pimbo with his shadow and glow,
// and the debug pictures of the cells.
#include "world/World.h"

#include "core/Random.h"
#include "enemies/EnemyPopulation.h"
#include "engine/Anim.h"
#include "engine/Font.h"
#include "engine/Picture.h"
#include "runtime/ThingMgr.h"
#include "runtime/Water.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Uses the colour, matrix and texture state in force, so callers turn texturing off first.
// DrawPimbo passes screen positions; DrawCellDebug moves the origin to its cell and passes offsets
// of 0 to 32.
void Quad(float x0, float y0, float x1, float y1) {
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

// Both shadow tests compare enum values as ranges, so inserting or reordering Pimbo's states
// changes which poses cast a shadow.
bool ShadowOnGround(int state) {
    return (state >= PS_WALK_RIGHT && state <= 7) ||
           (state >= PS_TURN_RIGHT && state <= PS_HAMMER) || state == PS_THROW;
}

bool ShadowOnLadder(int state) {
    return state >= PS_CLIMB_UP && state <= PS_LADDER_IDLE;
}

} // namespace

void CWorld::ShowHoles(CPicture& shown) {
    CAnim* anim = grid.holeAnim;
    if (!anim) return;
    for (int col = 0; col < CCellGrid::kCols; ++col)
        for (int row = 0; row < CCellGrid::kRows; ++row) {
            const int depth = grid.At(col, row).holeDepth;
            if (depth == 0) continue;
            anim->current = depth * (anim->frameCount - 1) / 100;
            anim->Show(shown, 32 * col, 384 - 32 * row, false, false, -1);
        }
}

void CWorld::ShowCellItems(CPicture& shown) {
    for (int col = 0; col < CCellGrid::kCols; ++col)
        for (int row = 0; row < CCellGrid::kRows; ++row) {
            SCell& cell = grid.At(col, row);
            if (!cell.hasItem || !cell.item) continue;
            CAnim* anim = cell.isMine && !cell.mineArmed ? cell.item->anim2 : cell.item->anim;
            // The animation is shared: each cell keeps its own phase.
            if (anim)
                cell.itemFrame = g_water.ShowWithReflection(
                    shown, grid, anim, 32 * col, 384 - 32 * row, false, false, cell.itemFrame);
        }
}

void CWorld::WaterAroundPimbo() {
    // On dry ground no drop splashes, but the numbers are drawn all the same.
    const float water = std::min(grid.WaterLevel(pimbo.x, pimbo.y), 0.5f);
    const int drops = static_cast<int>(static_cast<float>(Random()) * water * 200.0f / 32767.0f);
    const bool idle = pimbo.state == PS_IDLE_RIGHT || pimbo.state == PS_IDLE_LEFT;
    if (!idle)
        for (int i = 0; i < drops; ++i) {
            const int dx = Roll(24), dy = Roll(4), push = Roll(4);
            const int sideways = pimbo.state == PS_WALK_RIGHT  ? push
                                 : pimbo.state == PS_WALK_LEFT ? -push
                                                               : 0;
            g_water.Splash(pimbo.x + 4 + dx, pimbo.y + dy, sideways);
        }
    // Standing still he stirs the water less often.
    const bool ripple = Roll(8) == 1 && (!idle || Roll(4) == 1);
    if (water == 0.5f && ripple) g_water.Wave(pimbo.x, pimbo.y - 8);
}

void CWorld::ShowPimbo(CPicture& shown) {
    if (pimbo.lives <= 0) return;
    CAnim* anim = pimbo.Current();
    if (!anim) return;

    // The shadow is the picture itself, flattened and darkened for one picture.
    const int width = anim->width, height = anim->height, shear = anim->shear;
    int shadowY = pimbo.y, shadowWidth = 0, shadowHeight = 0, shadowShear = 0;
    if (ShadowOnGround(pimbo.state)) {
        shadowY = pimbo.y + 8;
        shadowWidth = width;
        shadowHeight = 8;
        shadowShear = -4;
    } else if (ShadowOnLadder(pimbo.state)) {
        shadowY = pimbo.y + 4;
        shadowWidth = width;
        shadowHeight = 60;
    }
    anim->width = shadowWidth;
    anim->height = shadowHeight;
    anim->shear = shadowShear;
    anim->colour[0] = anim->colour[1] = anim->colour[2] = 0.0f;
    anim->colour[3] = 0.5f;
    anim->Show(shown, pimbo.x, shadowY, pimbo.facingLeft, pimbo.flipY, -2);
    anim->width = width;
    anim->height = height;
    anim->shear = shear;
    for (float& channel : anim->colour) channel = 1.0f;
    anim->bottomAlpha = 1.0f;
    anim->texU = anim->texV = 1.0f;

    WaterAroundPimbo();
    g_water.ShowWithReflection(shown, grid, anim, pimbo.x, pimbo.y, pimbo.facingLeft, pimbo.flipY,
                               pimbo.stunTimer != 0 ? -2 : -1);

    if (CAnim* glow = pimbo.anims[PA_RAINBOW]) {
        glow->colour[3] = static_cast<float>(pimbo.protection) / 10.0f;
        if (pimbo.protection != 0) glow->Show(shown, pimbo.x, pimbo.y, false, false, -1);
    }
}

void CWorld::DrawPimboDebug() const {
    if (pimbo.lives <= 0) return;
    g_font.Printf(pimbo.x, pimbo.y, 1, 1, 1, 0.3f, "x=%d y=%d", pimbo.col, pimbo.row);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 0.3f);
    const float cx = 32.0f * pimbo.col, cy = 384.0f - 32.0f * pimbo.row;
    Quad(cx, cy, cx + 32, cy + 32);
    glEnable(GL_TEXTURE_2D);
}

void CWorld::DrawCellDebug(int col, int row) const {
    const SCell& cell = grid.At(col, row);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(32.0f * col, 384.0f - 32.0f * row, 0);
    glDisable(GL_TEXTURE_2D);
    glColor4f(cell.kind == CELL_LADDER ? 1.0f : 0.0f, cell.kind == CELL_WALKABLE ? 1.0f : 0.0f, 0,
              cell.kind != CELL_NO_FOOTING ? 0.3f : 0.0f);
    Quad(0, 0, 32, 32);
    if (cell.objectKind == OBJECT_TELEPORT) {
        glColor4f(1, 1, 0.5f, 0.75f);
        Quad(4, 24, 28, 30);
        Quad(13, 4, 19, 28);
    } else if (cell.objectKind == OBJECT_LAUNCH_PAD) {
        glColor4f(0.25f, 0.75f, 1, 0.75f);
        Quad(4, 3, 28, 5);
        glBegin(GL_QUADS);
        glVertex2i(13, 4);
        glVertex2i(16, 28);
        glVertex2i(16, 28);
        glVertex2i(19, 4);
        glEnd();
    }
    if (cell.liftKind != LIFT_NONE) {
        if (cell.liftKind == LIFT_SHAFT)
            glColor4f(0.5f, 1, 1, 0.75f);
        else
            glColor4f(0.5f, 0, 1, 0.75f);
        Quad(4, 3, 28, 5);
        Quad(4, 27, 28, 29);
        Quad(3, 4, 5, 28);
        Quad(27, 4, 29, 28);
    }
    if (cell.surfaceKind != 0) {
        glColor4f(1, 1, 1, 0.75f);
        glBegin(GL_LINES);
        for (int x = 0; x < 32; x += 4) {
            glVertex2i(x, 0);
            glVertex2i(x, 32);
        }
        glEnd();
    }
    if (cell.holeDepth != 0) {
        glColor4f(1, 1, 1, 1);
        glBegin(GL_LINES);
        glVertex2i(16, 0);
        glVertex2i(16, 32);
        glEnd();
    }
    if (cell.diggable) {
        glColor4f(1, 0, 1, 1);
        glBegin(GL_LINES);
        glVertex2i(0, 0);
        glVertex2i(32, 32);
        glVertex2i(32, 0);
        glVertex2i(0, 32);
        glEnd();
    }
    if (cell.dropCell) {
        glBegin(GL_TRIANGLE_FAN);
        glColor4f(1, 1, 1, 0);
        glVertex2i(16, 16);
        for (int degrees = 0; degrees <= 360; degrees += 18) {
            const double angle = degrees * M_PI / 180.0;
            glColor4f(1, 1, 1, static_cast<float>(degrees) / 720.0f);
            glVertex2d(16 + 16 * std::cos(angle), 16 + 16 * std::sin(angle));
        }
        glEnd();
    }
    glColor4f(1, 1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    glLoadIdentity();
}

void CWorld::DrawHoleDebug() const {
    const int centre = pimbo.CentreX();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    for (int col = 0; col < CCellGrid::kCols; ++col)
        for (int row = 0; row < CCellGrid::kRows; ++row) {
            const int depth = grid.At(col, row).holeDepth;
            if (depth == 0) continue;
            const int cx = 32 * col + 16, cy = kGridTop - 32 * row;
            glBegin(GL_LINES);
            glVertex2i(cx - 2, cy);
            glVertex2i(cx + 2, cy);
            glVertex2i(cx, cy - 2);
            glVertex2i(cx, cy + 2);
            glEnd();
            if (depth != 100) continue;
            glBegin(GL_LINE_LOOP);
            for (int degrees = 0; degrees < 360; degrees += 18) {
                const double angle = degrees * M_PI / 180.0;
                glVertex2d(cx + 12 * std::cos(angle), 400 - 32 * row + 6 * std::sin(angle));
            }
            glEnd();
        }
    const int footX = centre, footY = pimbo.y;
    glBegin(GL_LINES);
    glVertex2i(footX - 2, footY);
    glVertex2i(footX + 2, footY);
    glVertex2i(footX, footY - 2);
    glVertex2i(footX, footY + 2);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    g_enemyPopulation.DrawFootPoints();
}
