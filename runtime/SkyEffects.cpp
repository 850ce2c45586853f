// The sky effects a potion sets off: a shower of drops to catch for points,
// a thunderstorm whose lightning kills enemies, and comets or lava stones.
#include "runtime/SkyEffects.h"

#include "core/Anim.h"
#include "core/LevelSounds.h"
#include "core/Random.h"
#include "runtime/AnimNames.h"
#include "runtime/ParticleMgr.h"

#include <algorithm>

namespace {

// Runs three sky effects built alike: while a counter is above 0 new drops, clouds or comets may
// appear; Step counts it down, moves or ages what is in the air and fills idle slots, and Draw
// shows the result. What is already in the air carries on after the counter reaches 0. Lightning
// and comets do their damage by adding circles to g_world.grid.damageZones, while drops test Pimbo
// directly. The Draw methods write size or colour into shared animations and put them back
// afterwards.
int Width(const CAnim* anim) {
    return anim ? anim->width : 0;
}
int Height(const CAnim* anim) {
    return anim ? anim->height : 0;
}
float Fraction() {
    return static_cast<float>(Random()) / 32767.0f;
}

} // namespace

void CWeather::Init() {
    raindrop_ = FindAnim(runtimeanims::kRaindrop);
}

void CWeather::Clear() {
    showerCounter = 0;
    for (SDrop& drop : drops) drop.active = false;
}

// One random speed also stands for distance: a slow drop is smaller, has a smaller catch circle
// and goes to the back layer. At speed 0.5 it starts at 416 - 8 = 408, its top edge on 416.
void CWeather::AddDrop(int x) {
    for (SDrop& drop : drops) {
        if (drop.active) continue;
        drop = SDrop{};
        drop.active = true;
        drop.x = static_cast<float>(x);
        drop.speed = std::max(Fraction(), 0.25f);
        drop.y = 416.0f - 16.0f * drop.speed;
        drop.layer = drop.speed <= 0.5f ? 1 : 0;
        return;
    }
}

int CWeather::Step(const SControlPoints& body) {
    if (showerCounter > 0) --showerCounter;
    int caught = 0;
    for (SDrop& drop : drops) {
        if (!drop.active) continue;
        drop.y -= 16.0f * drop.speed;
        if (drop.y < 64) {
            drop.active = false;
            continue;
        }
        reach_.Clear();
        reach_.Add(static_cast<int>(drop.x), static_cast<int>(drop.y), kDropSize * drop.speed);
        if (reach_.Collide(body, false, nullptr, 1)) {
            ++caught;
            drop.active = false;
        }
    }
    if (density >= 0.01f)
        for (int x = 0; x < 640; ++x)
            if (static_cast<float>(Roll(10000)) < density) AddDrop(x);
    return caught;
}

void CWeather::StepLayer(CPicture& shown, int layer) {
    // The shower swells while the counter runs and dies down after it.
    if (showerCounter > 12) {
        if (density < 12) density += 0.01f;
    } else if (density >= 0.01f) {
        density -= 0.01f;
    }
    if (!raindrop_) return;
    const int32_t ownWidth = raindrop_->width, ownHeight = raindrop_->height;
    for (SDrop& drop : drops) {
        if (!drop.active || drop.layer != layer) continue;
        const int size = static_cast<int>(16.0f * drop.speed);
        // Drops fade in at the top and out at the bottom.
        raindrop_->colour[3] =
            std::min((drop.y - 64) / 10, ((416.0f - static_cast<float>(size)) - drop.y) / 10);
        raindrop_->width = raindrop_->height = size;
        drop.frameState = raindrop_->Show(shown, static_cast<int>(drop.x), static_cast<int>(drop.y),
                                          false, false, drop.frameState);
    }
    raindrop_->colour[3] = 1.0f;
    raindrop_->width = ownWidth;
    raindrop_->height = ownHeight;
}

void CThunderStorm::Init() {
    thunder_ = FindAnim(runtimeanims::kThunder);
    cloud_ = FindAnim(runtimeanims::kCloud);
    flash_ = FindAnim(runtimeanims::kFlash);
}

void CThunderStorm::Clear() {
    stormCounter = 0;
    for (SCloud& cloud : clouds) cloud.active = false;
}

void CThunderStorm::Step() {
    if (stormCounter > 0) --stormCounter;
    for (SCloud& cloud : clouds)
        if (cloud.active && ++cloud.age >= 100) cloud.active = false;
    // The chance is drawn in every frame, storm or calm.
    if (Roll(50) != 1 || stormCounter == 0) return;
    const int thunderHeight = Height(thunder_), cloudWidth = Width(cloud_),
              cloudHeight = Height(cloud_);
    const int r = Roll(352 - thunderHeight - cloudHeight);
    const int x = Roll(640) - cloudWidth / 2;
    for (SCloud& cloud : clouds) {
        if (cloud.active) continue;
        cloud = SCloud{};
        cloud.active = true;
        cloud.x = x;
        cloud.y = 416 - r - cloudHeight;
        return;
    }
}

void CThunderStorm::StepClouds(CPicture& shown, SControlPoints& hazards) {
    if (!cloud_) return;
    for (SCloud& cloud : clouds) {
        if (!cloud.active) continue;
        cloud_->colour[3] = cloud.age < 50 ? cloud.age / 50.0f : (100 - cloud.age) / 50.0f;
        cloud.frameState = cloud_->Show(shown, cloud.x, cloud.y, false, false, cloud.frameState);
        if (cloud.age == 50 || (cloud.age == 52 && Random() % 5 == 0))
            Strike(shown, cloud, hazards);
    }
    cloud_->colour[3] = 1.0f;
}

void CThunderStorm::Strike(CPicture& shown, const SCloud& cloud, SControlPoints& hazards) {
    const int32_t blendDst = cloud_->blendDst;
    cloud_->blendDst = blend::kOne; // lit from within
    cloud_->Show(shown, cloud.x, cloud.y, false, false, -2);
    cloud_->blendDst = blendDst;
    const int thunderHeight = Height(thunder_);
    g_particles.Add(cloud.x, cloud.y - thunderHeight * 10 / 11, thunder_, 1);
    g_particles.Add(0, 64, flash_, 1);
    for (int i = 0; i < thunderHeight; i += 16)
        hazards.Add(cloud.x + Width(cloud_) / 2, cloud.y - i, 8.0f);
    PlayLevelSound(LS_THUNDER, cloud.x, cloud.y);
}

void CCometShower::Init() {
    glow_ = FindAnim(runtimeanims::kGlow);
    comet_ = FindAnim(runtimeanims::kComet);
    cometParticle_ = FindAnim(runtimeanims::kCometParticle);
    lavaStone_ = FindAnim(runtimeanims::kLavaStone);
    lavaParticle_ = FindAnim(runtimeanims::kLavaParticle);
}

void CCometShower::Step(bool lava, SControlPoints& hazards) {
    if (showerCounter > 0) --showerCounter;
    const int cometWidth = Width(comet_), cometHeight = Height(comet_);
    for (SComet& comet : comets) {
        if (!comet.active) continue;
        const int x = static_cast<int>(comet.x), y = static_cast<int>(comet.y);
        hazards.Add(x, y, 8.0f);
        comet.x += comet.vx;
        comet.y += comet.vy;
        const int trail = Roll(lava ? 32 : 16);
        for (int i = 0; i < trail; ++i) {
            const int px = static_cast<int>(comet.x) + Roll(32) - 16;
            const int py = static_cast<int>(comet.y) + Roll(32) - 16;
            const int life = Roll(50) + 5;
            SParticle* spark =
                g_particles.Add(px, py, lava ? lavaParticle_ : cometParticle_, life, life / 2);
            const float scale = lava ? 0.5f : std::max(Fraction(), 0.25f);
            spark->w = static_cast<int>(static_cast<float>(Width(cometParticle_)) * scale);
            spark->h = static_cast<int>(static_cast<float>(Height(cometParticle_)) * scale);
            if (lava) {
                const float grey = Fraction();
                spark->colour[0] = spark->colour[1] = spark->colour[2] = grey;
                spark->dw = spark->dh = 2;
            }
        }
        comet.active = comet.x >= -cometWidth && comet.y >= cometHeight + 32;
    }
    if (Roll(100) < 99 || showerCounter == 0) return;
    for (SComet& comet : comets) {
        if (comet.active) continue;
        comet.active = true;
        comet.x = static_cast<float>(Random()) * 640.0f / 32767.0f;
        comet.y = static_cast<float>(416 - cometHeight);
        comet.vx = -(static_cast<float>(Random()) * 8.0f / 32767.0f) - 12.0f;
        comet.vy = -(static_cast<float>(Random()) * 8.0f / 32767.0f) - 12.0f;
        return;
    }
}

void CCometShower::Show(CPicture& shown, bool lava) {
    CAnim* stone = lava ? lavaStone_ : comet_;
    const int cometWidth = Width(comet_), cometHeight = Height(comet_);
    for (SComet& comet : comets) {
        if (!comet.active) continue;
        if (glow_) {
            const int32_t ownWidth = glow_->width, ownHeight = glow_->height;
            glow_->width = glow_->height = 256;
            glow_->colour[0] = 1.0f;
            glow_->colour[1] = glow_->colour[2] = lava ? 0.0f : 1.0f;
            glow_->colour[3] = 0.125f;
            glow_->Show(shown, static_cast<int>(comet.x) + cometWidth / 2 - 128,
                        static_cast<int>(comet.y) + cometHeight / 2 - 128, false, false, -1);
            for (float& c : glow_->colour) c = 1.0f;
            glow_->width = ownWidth;
            glow_->height = ownHeight;
        }
        if (stone)
            stone->Show(shown, static_cast<int>(comet.x), static_cast<int>(comet.y), false, false,
                        -1);
    }
}
