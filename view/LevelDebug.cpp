// The debug overlay: the level's cells, circles and counters over its picture.
#include "view/LevelView.h"

#include "core/Anim.h"
#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyPopulation.h"
#include "engine/Font.h"
#include "runtime/ThingMgr.h"
#include "world/World.h"

#include <GL/gl.h>

#include <cmath>

namespace {

void Quad(float x0, float y0, float x1, float y1) {
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

int Width(const CAnim* anim) {
    return anim ? anim->width : 0;
}
int Height(const CAnim* anim) {
    return anim ? anim->height : 0;
}
int AnimHeight(const SThing& kind) {
    return Height(kind.anim);
}

void DrawCellMark(const SEnemy& enemy) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 0.3f);
    const int x = enemy.col * 32, y = 384 - enemy.row * 32;
    glBegin(GL_QUADS);
    glVertex2i(x, y);
    glVertex2i(x + 32, y);
    glVertex2i(x + 32, y + 32);
    glVertex2i(x, y + 32);
    glEnd();
    glEnable(GL_TEXTURE_2D);
}

void DrawCellMarks(const CEnemyList& list) {
    for (int i = 0; i < list.count; ++i)
        if (list.enemies[i].active) DrawCellMark(list.enemies[i]);
}

void DrawHitCircles(const CEnemyList& list) {
    for (int i = 0; i < list.count; ++i)
        if (list.enemies[i].active && list.enemies[i].type) list.enemies[i].worldPoints.DrawDebug();
}

void DrawFootPoints(const CEnemyList& list) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_LINES);
    for (int i = 0; i < list.count; ++i) {
        const SEnemy& enemy = list.enemies[i];
        if (!enemy.active) continue;
        const int x = FootX(enemy);
        glVertex2i(x - 2, enemy.y);
        glVertex2i(x + 2, enemy.y);
        glVertex2i(x, enemy.y - 2);
        glVertex2i(x, enemy.y + 2);
    }
    glEnd();
    glEnable(GL_TEXTURE_2D);
}

void DrawPimboDebug(const CWorld& world) {
    const CPimbo& pimbo = world.pimbo;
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

void DrawCellDebug(const CWorld& world, int col, int row) {
    const SCell& cell = world.grid.At(col, row);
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

void DrawHoleDebug(const CWorld& world) {
    const CPimbo& pimbo = world.pimbo;
    const int centre = pimbo.CentreX();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    for (int col = 0; col < CCellGrid::kCols; ++col)
        for (int row = 0; row < CCellGrid::kRows; ++row) {
            const int depth = world.grid.At(col, row).holeDepth;
            if (depth == 0) continue;
            const int cx = 32 * col + 16, cy = CWorld::kGridTop - 32 * row;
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
    DrawFootPoints(world.enemies);
}

void DrawReach(const CIceberg& pool) {
    // Where each one stands now: the frame has moved it since it was tested.
    SControlPoints reach;
    for (const SIceberg& iceberg : pool.icebergs) {
        if (!iceberg.active) continue;
        const int w = Width(iceberg.anim), h = Height(iceberg.anim);
        const int ix = static_cast<int>(iceberg.x), iy = static_cast<int>(iceberg.y) + h;
        reach.Add(ix + w / 2, iy + h / 2, iceberg.small ? 7.0f : 14.0f);
    }
    reach.DrawDebug();
}

void DrawReach(const CLooseThings& pool) {
    // Where each one lies now: the frame has moved it since it was tested.
    SControlPoints reach;
    for (const SLooseThing& thing : pool.things) {
        if (!thing.active || !thing.kind) continue;
        const int ix = static_cast<int>(thing.x);
        const int iy = static_cast<int>(thing.y) + AnimHeight(*thing.kind);
        reach.Add(ix + 4, iy + 4, 16.0f);
    }
    reach.DrawDebug();
}

} // namespace

void DrawLevelDebug(const CWorld& world) {
    // Drawn over the frame's picture, from the world as the frame left it.
    DrawPimboDebug(world);
    DrawCellMarks(world.enemies);
    g_font.Print(0, 416, 1, 1, 1, 1,
                 "ActualLevel=" + world.levelPath + " NextLevel=" + world.header.NextLevelName());
    g_font.Printf(0, 0, 0, 0, 0, 1, "location = [0,0] frame=%d s=%d", g_frameCounter - 1,
                  (g_frameCounter - 1) / 20);
    g_font.Printf(0, 448, 0, 0.75f, 1, 1, "location = [0,0] frame=%d s=%d AliveEnemies=%d",
                  g_frameCounter, g_frameCounter / 20, g_enemyPopulation.aliveEnemies);
    g_font.Printf(0, 400, 1, 1, 0, 1, "fps=%d", world.fps);
    world.debugZones.DrawDebug();
    for (int col = 0; col < CCellGrid::kCols; ++col)
        for (int row = 0; row < CCellGrid::kRows; ++row) DrawCellDebug(world, col, row);
    world.pimbo.points.DrawDebug();
    DrawHitCircles(world.enemies);
    DrawReach(world.iceberg);
    DrawReach(world.looseThings);
    DrawHoleDebug(world);
}
