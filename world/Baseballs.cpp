// The baseballs Pimbo throws: they fly, bounce, hit enemies and can be caught again.
#include "world/Baseballs.h"

#include "core/Anim.h"
#include "core/LevelSounds.h"
#include "core/Random.h"
#include "enemies/EnemyBehaviour.h"
#include "runtime/AnimNames.h"
#include "runtime/Bounce.h"
#include "runtime/Water.h"
#include "world/World.h"

#include <cmath>

void CBaseballs::Init() {
    ball_ = FindAnim(runtimeanims::kBaseball);
    light_ = FindAnim(runtimeanims::kBaseballLight);
    if (ball_) ball_->yAdjust = 2;
    if (light_) light_->yAdjust = 2;
}

void CBaseballs::Throw(int x, int y, int vx, int vy) {
    for (SBall& ball : balls) {
        if (ball.active) continue;
        // The spin and the picture go on from the slot's last ball.
        ball.active = true;
        ball.restCount = 0;
        ball.x = static_cast<float>(x);
        ball.y = static_cast<float>(y);
        ball.vx = static_cast<float>(vx);
        ball.vy = static_cast<float>(vy);
        ball.lifetime = kLifetime;
        return;
    }
}

bool CBaseballs::MayBeAt(const CCellGrid& grid, float fx, float fy) {
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    const int col = (x + 4) / 32;
    if (x < 0 || !CCellGrid::Inside(col, (412 - y) / 32)) return false;
    const int row = (384 - y) / 32;
    if (!CCellGrid::Inside(col, row)) return false;
    const int kind = grid.At(col, row).kind;
    return kind == CELL_NO_FOOTING || kind == CELL_LADDER ||
           (CCellGrid::Inside(col, row + 1) && grid.At(col, row + 1).holeDepth == 100);
}

void CBaseballs::Step(CPicture& shown, CWorld& world) {
    for (SBall& ball : balls) {
        if (!ball.active) continue;
        const SBounceRule rule{0.6f, LS_COLLIDE_BASEBALL, 50};
        MoveOrBounce(ball.x, ball.y, ball.vx, ball.vy, ball.restCount, rule,
                     [&world](float x, float y) { return MayBeAt(world.grid, x, y); });
        int ix = static_cast<int>(ball.x), iy = static_cast<int>(ball.y);
        const float alpha = static_cast<float>(ball.lifetime) / 10.0f;
        if (ball_) {
            ball_->colour[3] = alpha;
            ball.frameState = g_water.ShowWithReflection(shown, world.grid, ball_, ix, iy, false,
                                                         false, ball.frameState, ball.spin);
            ball_->colour[3] = 1.0f;
        }
        ball.spin -= ball.vx * 180.0f / 8.0f;
        if (light_) {
            light_->colour[3] = alpha;
            light_->Show(shown, ix, iy, false, false, -1);
            light_->colour[3] = 1.0f;
        }
        Settle(ball.vx, ball.vy, ball.restCount, 50, 0.99f);
        const float speed = std::sqrt(ball.vx * ball.vx + ball.vy * ball.vy);
        ix += 4;
        iy += 4;
        // Only a fast ball hurts.
        if (speed > 8) world.grid.damageZones.Add(ix, iy, 4.0f);
        reach_.Clear();
        reach_.Add(ix, iy, 5.0f);
        if (reach_.Collide(world.pimbo.points, false, nullptr, 1)) {
            ball.active = false;
            ++world.pimbo.baseballs;
            continue;
        }
        if (speed > 8) {
            CEnemyList& list = world.enemies;
            for (int i = 0; i < list.count; ++i) {
                SEnemy& enemy = list.enemies[i];
                if (!enemy.active || enemy.operation == OP_KILL) continue;
                if (!reach_.Collide(enemy.worldPoints, false, nullptr, 0)) continue;
                ball.vx *= static_cast<float>(Random()) * 2.0f / 32767.0f - 1.0f;
                ball.vy *= static_cast<float>(Random()) * 2.0f / 32767.0f - 1.0f;
                KillEnemy(enemy);
                PlayLevelSound(LS_ENEMY_BASEBALL, ix, iy);
            }
        }
        if (--ball.lifetime <= 0) ball.active = false;
    }
}

void CBaseballs::Clear() {
    for (SBall& ball : balls) ball.active = false;
}
