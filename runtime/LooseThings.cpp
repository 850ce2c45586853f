// Things flying and bouncing through a level after an enemy dropped them.
#include "runtime/LooseThings.h"

#include "core/Anim.h"
#include "core/LevelSounds.h"
#include "runtime/Bounce.h"
#include "runtime/PlayerTouch.h"
#include "runtime/ThingMgr.h"
#include "runtime/Water.h"
#include "terrain/CellGrid.h"

namespace {

// Keeps dropped things in a fixed pool until Pimbo touches them or their time runs out. Spawn
// fills the first idle slot; Draw moves each thing through MoveOrBounce with CanMove as the test,
// then draws, slows, offers and ages it. CanMoveSized holds the cell rule itself, which the
// icebergs use too.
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

bool CLooseThings::CanMove(const CCellGrid& grid, float x, float y, const SThing& kind) {
    int col = 0, row = 0;
    return CanMoveSized(grid, x, y, AnimWidth(kind), AnimHeight(kind), col, row);
}

bool CLooseThings::CanMoveSized(const CCellGrid& grid, float x, float y, int w, int h, int& col,
                                int& row) {
    col = row = -1;
    const int c = static_cast<int>((w / 2 + x) / 32);
    const int lower = static_cast<int>((416 - y - h) / 32);
    if (x < 0 || !CCellGrid::Inside(c, lower)) return false;
    const int upper = static_cast<int>((416 - y - h - 28) / 32);
    if (!CCellGrid::Inside(c, upper)) return false;
    col = c;
    row = upper;
    const bool dugBelow = CCellGrid::Inside(c, upper + 1) && grid.At(c, upper + 1).holeDepth != 0;
    const int kind = grid.At(c, upper).kind;
    return kind == CELL_NO_FOOTING || kind == CELL_LADDER || dugBelow;
}

void CLooseThings::Step(CPicture& shown, const CCellGrid& grid, CPlayerTouch& player) {
    for (SLooseThing& thing : things) {
        if (!thing.active || !thing.kind) continue;
        const SThing& kind = *thing.kind;
        const SBounceRule rule{0.3f, LS_COLLIDE_THING, 50};
        MoveOrBounce(thing.x, thing.y, thing.vx, thing.vy, thing.restCount, rule,
                     [&grid, &kind](float x, float y) { return CanMove(grid, x, y, kind); });
        const int ix = static_cast<int>(thing.x);
        const int iy = static_cast<int>(thing.y) + AnimHeight(kind);
        if (CAnim* anim = kind.anim) {
            // Fades out over its last ten frames.
            anim->colour[3] = static_cast<float>(thing.lifetime) / 10.0f;
            thing.frameState = g_water.ShowWithReflection(shown, grid, anim, ix, iy, false, false,
                                                          thing.frameState);
            anim->colour[3] = 1.0f;
        }
        Settle(thing.vx, thing.vy, thing.restCount, 10, 0.96f);
        reach_.Clear();
        reach_.Add(ix + 4, iy + 4, 16.0f);
        if (reach_.Collide(player.Body(), false, nullptr, 1)) {
            player.PickUp(thing.kind);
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
