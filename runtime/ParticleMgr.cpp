// Short-lived pictures: footprints, blood, sparks, splashes and trails.
#include "runtime/ParticleMgr.h"

#include "core/Anim.h"
#include "core/Log.h"

CParticleMgr g_particles;

SParticle* CParticleMgr::Add(int x, int y, CAnim* anim, int life, int fadeAlways, int fadeStart) {
    SParticle* slot = nullptr;
    for (SParticle& particle : particles)
        if (!particle.active) {
            slot = &particle;
            break;
        }
    if (!slot) {
        g_log.Write(loglevel::Info, "MAX_PARTICLES reached");
        return &particles[0];
    }
    SParticle& p = *slot;
    p = SParticle{};
    p.anim = anim;
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(y);
    p.frames = anim ? anim->frameCount : 0;
    p.w = anim ? anim->width : 0;
    p.h = anim ? anim->height : 0;
    p.active = true;
    p.life = p.lifeTotal = life + 1;
    p.fadeAlways = fadeAlways;
    p.fadeStart = fadeStart;
    return slot;
}

void CParticleMgr::Step(CPicture& shown, int layer) {
    for (SParticle& particle : particles) {
        if (!particle.active || particle.layer != layer) continue;
        Step(shown, particle);
        if (particle.doubleStep) Step(shown, particle);
    }
}

void CParticleMgr::Step(CPicture& shown, SParticle& p) {
    CAnim* anim = p.anim;
    if (!anim) {
        p.active = false;
        return;
    }
    for (int i = 0; i < 4; ++i) anim->colour[i] = p.colour[i];
    // Life runs out a cycle at a time, so a particle never stops mid-animation.
    if (p.frameState == 0 || p.frameState == p.frames) {
        --p.life;
        if (p.life <= 0) {
            p.active = false;
        } else {
            const bool fading = p.fadeStart != 0 && p.life <= p.fadeStart;
            const float alpha = fading ? static_cast<float>(p.life) / p.fadeStart
                                       : static_cast<float>(p.life) / p.lifeTotal;
            if (p.fadeAlways != 0 || fading) anim->colour[3] = alpha;
        }
    }
    const int32_t ownWidth = anim->width, ownHeight = anim->height;
    anim->width = p.w;
    anim->height = p.h;
    // The scaled picture stays centred on the unscaled one.
    const int drawX = static_cast<int>(p.x) + ownWidth / 2 - p.w / 2;
    const int drawY = static_cast<int>(p.y) + ownHeight / 2 - p.h / 2;
    if (p.active) {
        const int drawn = p.frameState;
        p.frameState = anim->Show(shown, drawX, drawY, p.mirrorX, p.mirrorY, p.frameState);
        // An animation that does not loop rests on its last frame: count each
        // step there as a finished cycle, or the particle would never age.
        if (!anim->loop && drawn >= p.frames - 1) p.frameState = p.frames;
    }
    anim->colour[3] = 1.0f;
    anim->width = ownWidth;
    anim->height = ownHeight;
    p.w += p.dw;
    p.h += p.dh;
    p.vy -= 0.2f * p.gravity;
    p.x += static_cast<float>(static_cast<int>(p.vx));
    p.y += static_cast<float>(static_cast<int>(p.vy));
}

void CParticleMgr::Clear() {
    for (SParticle& particle : particles) particle = SParticle{};
}

int CParticleMgr::ActiveCount() const {
    int count = 0;
    for (const SParticle& particle : particles) count += particle.active ? 1 : 0;
    return count;
}
