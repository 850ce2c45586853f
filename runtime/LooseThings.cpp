// Things flying and bouncing through a level after an enemy dropped them.
#include "runtime/LooseThings.h"

#include "app/Game.h"
#include "engine/Anim.h"
#include "runtime/Bounce.h"
#include "runtime/ThingMgr.h"
#include "runtime/Water.h"
#include "sound/GameSounds.h"
#include "world/World.h"

namespace {

int AnimWidth(const SThing& kind) {
    return kind.anim ? kind.anim->width : 0;
}
int AnimHeight(const SThing& kind) {
    return kind.anim ? kind.anim->height : 0;
}

} // namespace

void CLooseThings::Spawn(int x, int y, int vx, int vy, SThing* kind) {
    if (!kind) return;
    for (SLooseThing& thing : things) {
        if (thing.active) continue;
        thing = SLooseThing{};
        thing.active = true;
        thing.x = static_cast<float>(x);
        thing.y = static_cast<float>(y);
        thing.vx = static_cast<float>(vx);
        thing.vy = static_cast<float>(vy);
        thing.lifetime = kLifetime;
        thing.kind = kind;
        return;
    }
}

bool CLooseThings::CanMove(float x, float y, const SThing& kind) {
    const int w = AnimWidth(kind), h = AnimHeight(kind);
    const int col = static_cast<int>((w / 2 + x) / 32);
    const int row = static_cast<int>((416 - y - h) / 32);
    if (x < 0 || !CCellGrid::Inside(col, row)) return false;
    const int upper = static_cast<int>((416 - y - h - 28) / 32);
    if (!CCellGrid::Inside(col, upper)) return false;
    const CCellGrid& grid = g_world.grid;
    const bool dugBelow =
        CCellGrid::Inside(col, upper + 1) && grid.At(col, upper + 1).holeDepth != 0;
    const int kind2 = grid.At(col, upper).kind;
    return kind2 == CELL_NO_FOOTING || kind2 == CELL_LADDER || dugBelow;
}

void CLooseThings::Draw() {
    CPimbo& pimbo = g_world.pimbo;
    for (SLooseThing& thing : things) {
        if (!thing.active || !thing.kind) continue;
        const SThing& kind = *thing.kind;
        const SBounceRule rule{0.3f, g_gameSounds.collideThing, 50};
        MoveOrBounce(thing.x, thing.y, thing.vx, thing.vy, thing.restCount, rule,
                     [&kind](float x, float y) { return CanMove(x, y, kind); });
        const int ix = static_cast<int>(thing.x);
        const int iy = static_cast<int>(thing.y) + AnimHeight(kind);
        if (CAnim* anim = kind.anim) {
            // Fades out over its last ten frames.
            anim->colour[3] = static_cast<float>(thing.lifetime) / 10.0f;
            thing.frameState = DrawWithReflection(anim, ix, iy, false, false, thing.frameState);
            anim->colour[3] = 1.0f;
        }
        thing.vy -= 0.2f;
        thing.restCount += thing.vy < 0.2f ? 1 : -1;
        if (thing.restCount > 10) thing.vx *= 0.96f;
        reach_.Clear();
        reach_.Add(ix + 4, iy + 4, 16.0f);
        if (g_game.debugOverlay) reach_.DrawDebug();
        if (reach_.Collide(pimbo.points, false, nullptr, 1)) {
            pimbo.PickUp(thing.kind);
            thing.active = false;
        }
        if (--thing.lifetime <= 0) thing.active = false;
    }
}

void CLooseThings::Clear() {
    for (SLooseThing& thing : things) thing = SLooseThing{};
}

int CLooseThings::ActiveCount() const {
    int count = 0;
    for (const SLooseThing& thing : things) count += thing.active ? 1 : 0;
    return count;
}
