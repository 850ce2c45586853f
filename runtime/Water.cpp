// Water and mirroring ground: sprites drawn with their reflection, splashes and wave rings.
#include "runtime/Water.h"

#include "core/Anim.h"
#include "core/LevelSounds.h"
#include "core/Random.h"
#include "runtime/ParticleMgr.h"
#include "terrain/CellGrid.h"

#include <algorithm>

CWater g_water;

int CWater::ShowWithReflection(CPicture& shown, const CCellGrid& grid, CAnim* anim, int x, int y,
                               bool mirrorX, bool mirrorY, int frame, float rotation) const {
    if (!anim) return frame;
    anim->colour[0] = anim->colour[1] = anim->colour[2] = 1.0f;
    anim->shear = 0;
    // Only the lowest 16 pixels are mirrored, fading out downwards. Where
    // nothing mirrors, the reflection would be drawn fully transparent.
    const float reflect = std::min(grid.ReflectLevel(x, y), 0.5f);
    if (reflect > 0.0f && anim->height > 0) {
        const int32_t height = anim->height;
        const float alpha = anim->colour[3], texV = anim->texV;
        const int lowest = std::min(height, 16);
        anim->height = lowest;
        anim->texV = static_cast<float>(lowest) / static_cast<float>(height);
        anim->colour[3] = reflect;
        anim->bottomAlpha = 0.0f;
        anim->Show(shown, x, y - lowest + anim->yAdjust, mirrorX, true, -2, rotation);
        anim->height = height;
        anim->texV = texV;
        anim->colour[3] = alpha;
        anim->bottomAlpha = 1.0f;
    }
    if (std::min(grid.WaterLevel(x, y), 0.5f) == 0.5f && Roll(4) == 1) Wave(x, y - 8);
    return anim->Show(shown, x, y, mirrorX, mirrorY, frame, rotation);
}

void CWater::Splash(int x, int y, int push) const {
    SParticle* drop = g_particles.Add(x, y, dropAnim, 10, 0, 5);
    drop->vx =
        static_cast<float>(Random()) * 0.5f / 32767.0f - 0.25f + 0.5f * static_cast<float>(push);
    drop->vy = static_cast<float>(Random()) * 3.0f / 32767.0f;
    drop->gravity = 1.02f;
    drop->layer = Roll(100) < 95 ? 1 : 0;
    const float t = static_cast<float>(Random()) / 32767.0f;
    const float light = t * t;
    const float water[3] = {0.11f, 0.35f, 0.64f};
    for (int i = 0; i < 3; ++i) drop->colour[i] = light + (1.0f - light) * water[i];
    drop->colour[3] = 1.0f;
    drop->doubleStep = true;
    PlayLevelSound(LS_WATER_SPLASH, x, y);
}

void CWater::Wave(int x, int y) const {
    const int wx = x + Roll(4) - 2;
    const int wy = y + Roll(4) - 2;
    SParticle* ring = g_particles.Add(wx, wy, ringAnim, 20, 0, 20);
    ring->layer = 1;
    ring->w = ring->h = 8;
    ring->dw = ring->dh = 2;
}
