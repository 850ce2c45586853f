// The world's own pieces in the frame's picture: holes, things in cells,
// Pimbo with his shadow, splashes and glow.
#include "world/World.h"

#include "core/Anim.h"
#include "core/Picture.h"
#include "core/Random.h"
#include "runtime/ThingMgr.h"
#include "runtime/Water.h"

#include <algorithm>

namespace {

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
