// Icebergs: once a level's time is up they drop from the sky, bounce, break
// into fragments on their first hard landing and cost Pimbo a life on a hit.
#include "runtime/Iceberg.h"

#include "core/Anim.h"
#include "core/LevelSounds.h"
#include "core/Random.h"
#include "runtime/AnimNames.h"
#include "runtime/Bounce.h"
#include "runtime/LooseThings.h"
#include "runtime/PlayerTouch.h"
#include "runtime/Water.h"

#include <cmath>

namespace {

// Keeps a fixed pool of icebergs. Step rolls for a new big one, Spawn puts it into the first idle
// slot, and Draw does the rest each frame: movement tested by MayBeAt, breaking, drawing, slowing,
// the hit on Pimbo and ageing. Init has to come before Spawn, which hands each slot one of the two
// animations found there. y grows upwards, and a stored y lies one picture height below the spot
// where Draw shows the iceberg.
int Width(const CAnim* anim) {
    return anim ? anim->width : 0;
}
int Height(const CAnim* anim) {
    return anim ? anim->height : 0;
}

} // namespace

void CIceberg::Init() {
    big_ = FindAnim(runtimeanims::kIceberg);
    small_ = FindAnim(runtimeanims::kIcebergSmall);
}

void CIceberg::Step(int timeLeft) {
    if (timeLeft >= 1) return;
    // The product is cut to a whole number, so only draws from 437 to 873 give 1, about one in 75
    // of the range up to 32767.
    if (Random() * 75 / 32767 != 1) return;
    const int w = Width(big_), h = Height(big_);
    const int x = Random() * (640 - w / 2) / 32767 + w / 2;
    const int vx = Random() * 4 / 32767 - 2;
    Spawn(x, 384 - h, vx, -5, false);
}

void CIceberg::Spawn(int x, int y, int vx, int vy, bool small) {
    for (SIceberg& iceberg : icebergs) {
        if (iceberg.active) continue;
        iceberg.active = true;
        iceberg.restCount = 0;
        iceberg.x = static_cast<float>(x);
        iceberg.y = static_cast<float>(y);
        iceberg.vx = static_cast<float>(vx);
        iceberg.vy = static_cast<float>(vy);
        iceberg.lifetime = kLifetime;
        iceberg.anim = small ? small_ : big_;
        iceberg.small = small;
        for (auto& column : iceberg.passMask)
            for (bool& passes : column) passes = Random() % 2 == 0;
        return;
    }
}

bool CIceberg::MayBeAt(const CCellGrid& grid, const SIceberg& iceberg, float x, float y) const {
    int col = 0, row = 0;
    if (CLooseThings::CanMoveSized(grid, x, y, Width(iceberg.anim), Height(iceberg.anim), col, row))
        return true;
    return col >= 0 && iceberg.passMask[col][row];
}

void CIceberg::Move(CPicture& shown, const CCellGrid& grid, CPlayerTouch& player) {
    for (SIceberg& iceberg : icebergs) {
        if (!iceberg.active) continue;
        const int w = Width(iceberg.anim), h = Height(iceberg.anim);
        const SBounceRule rule{0.2f, LS_COLLIDE_ROCK, 10};
        const bool landed =
            MoveOrBounce(iceberg.x, iceberg.y, iceberg.vx, iceberg.vy, iceberg.restCount, rule,
                         [&](float x, float y) { return MayBeAt(grid, iceberg, x, y); });
        if (landed && !iceberg.small && iceberg.lifetime > kBrokenLifetime) {
            iceberg.lifetime = kBrokenLifetime;
            const int atX = static_cast<int>(iceberg.x + static_cast<float>(w / 2));
            const int atY = static_cast<int>(iceberg.y + static_cast<float>(h / 2));
            const int fragments = Random() * 3 / 32767 + 2;
            for (int i = 0; i < fragments; ++i) {
                const int vx =
                    static_cast<int>(static_cast<float>(Random() * 4 / 32767) + iceberg.vx - 2.0f);
                const int vy = static_cast<int>(
                    static_cast<float>(Random()) * iceberg.vy * 2.0f / 32767.0f + 1.0f);
                Spawn(atX, atY, vx, vy, true);
            }
        }
        const float speed = std::sqrt(iceberg.vx * iceberg.vx + iceberg.vy * iceberg.vy);
        const int ix = static_cast<int>(iceberg.x);
        const int iy = static_cast<int>(iceberg.y) + h;
        if (CAnim* anim = iceberg.anim) {
            // Fades out over its last ten frames.
            anim->colour[3] = static_cast<float>(iceberg.lifetime) / 10.0f;
            iceberg.frameState = g_water.ShowWithReflection(shown, grid, anim, ix, iy, false, false,
                                                            iceberg.frameState);
            for (float& channel : anim->colour) channel = 1.0f;
        }
        Settle(iceberg.vx, iceberg.vy, iceberg.restCount, 50, 0.98f);
        reach_.Clear();
        reach_.Add(ix + w / 2, iy + h / 2, iceberg.small ? 7.0f : 14.0f);
        // A slow iceberg is only scenery: Pimbo can walk into it unhurt.
        if (speed > 6 && reach_.Collide(player.Body(), false, nullptr, 1)) {
            player.LoseLife();
            iceberg.active = false;
            continue;
        }
        if (--iceberg.lifetime <= 0) iceberg.active = false;
    }
}

void CIceberg::Clear() {
    for (SIceberg& iceberg : icebergs) iceberg.active = false;
}

int CIceberg::ActiveCount() const {
    int count = 0;
    for (const SIceberg& iceberg : icebergs) count += iceberg.active ? 1 : 0;
    return count;
}
