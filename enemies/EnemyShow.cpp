// The enemies' pictures chosen each frame: flicker, shadow, crystal.
#include "enemies/EnemyPopulation.h"

#include "core/Anim.h"
#include "core/Random.h"
#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyLevel.h"
#include "enemies/EnemyType.h"
#include "runtime/Water.h"
#include "terrain/CellGrid.h"

#include <algorithm>

namespace {

// Shown, fading out, hidden, fading in; a phase that ends hands over to the
// next within the same frame.
void Flicker(SEnemyFade& fade) {
    if (fade.phase == 0) {
        if (--fade.counter <= 0) {
            fade.counter = 0;
            fade.phase = 1;
        }
    }
    if (fade.phase == 1) {
        fade.alpha = static_cast<float>(1.0 - fade.counter / 40.0 + 0.1);
        if (++fade.counter > 40) {
            fade.counter = Roll(100) + 100;
            fade.phase = 2;
        }
    }
    if (fade.phase == 2) {
        if (--fade.counter <= 0) {
            fade.counter = 0;
            fade.phase = 3;
        }
    }
    if (fade.phase == 3) {
        fade.alpha = static_cast<float>(fade.counter / 40.0 + 0.1);
        if (++fade.counter > 40) {
            fade.counter = Roll(100) + 100;
            fade.phase = 0;
        }
    }
    fade.alpha = std::min(fade.alpha, 1.0f);
}

bool CastsShadow(int operation) {
    return (operation >= 0 && operation <= 7) || (operation >= 11 && operation <= 14) ||
           operation == 18;
}

void SetColour(CAnim& anim, float grey, float alpha) {
    anim.colour[0] = anim.colour[1] = anim.colour[2] = grey;
    anim.colour[3] = alpha;
}

// The picture itself, flattened, darkened and slanted to the left at the
// enemy's feet. Other operations show it with no size, which shows nothing.
void ShowShadow(CPicture& shown, const SEnemy& enemy, CAnim& anim, bool frozen) {
    const int width = anim.width, height = anim.height;
    const float alpha = enemy.fade.alpha;
    if (CastsShadow(enemy.operation)) {
        anim.height = height * 2 / 12;
        anim.shear = -(anim.height / 2);
    } else {
        anim.width = 0;
        anim.height = 0;
    }
    SetColour(anim, 0.0f, 0.5f * alpha);
    anim.Show(shown, enemy.x, frozen ? enemy.y : enemy.y + 4, enemy.mirrorX != 0,
              enemy.mirrorY != 0, -2);
    anim.width = width;
    anim.height = height;
    anim.shear = 0;
    SetColour(anim, 1.0f, alpha);
}

} // namespace

void CEnemyPopulation::ShowEnemies(CPicture& shown, bool holdFrames) {
    CEnemyLevel& level = g_enemyPopulation.Level();
    CEnemyList& list = level.Enemies();
    const bool frozen = level.Frozen();
    for (int i = 0; i < list.count; ++i) {
        SEnemy& enemy = list.enemies[i];
        if (!enemy.active) continue;
        if (enemy.type && enemy.type->Flickers()) Flicker(enemy.fade);
        CAnim* anim = frozen ? level.CrystalAnim() : enemy.anim;
        if (anim) {
            ShowShadow(shown, enemy, *anim, frozen);
            const bool flipX = enemy.mirrorX != 0, flipY = enemy.mirrorY != 0;
            if (frozen) {
                g_water.ShowWithReflection(shown, level.Grid(), anim, enemy.x, enemy.y, flipX,
                                           flipY, -1);
            } else {
                const int next = g_water.ShowWithReflection(shown, level.Grid(), anim, enemy.x,
                                                            enemy.y, flipX, flipY, enemy.animFrame);
                if (!holdFrames) enemy.animFrame = next;
            }
        }
    }
}
