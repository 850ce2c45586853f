// Short-lived pictures: footprints, blood, sparks, splashes and trails.
#pragma once

#include <cstdint>

class CAnim;
class CPicture;

struct SParticle {
    CAnim* anim = nullptr;
    int32_t frameState = 0; // the frame to show next
    int32_t frames = 0;     // the animation's frame count at creation
    float x = 0, y = 0;
    int32_t life = 0;
    int32_t lifeTotal = 0;
    int32_t fadeAlways = 0; // not 0: alpha follows life over the whole life
    int32_t fadeStart = 0;  // not 0: alpha follows life once life <= fadeStart
    uint8_t layer = 0;      // 1 behind the actors, 0 in front
    bool doubleStep = false;
    int32_t w = 0, h = 0;
    int32_t dw = 0, dh = 0;
    float vx = 0, vy = 0; // only the whole pixels are applied
    float gravity = 0;
    float colour[4] = {1, 1, 1, 1};
    bool active = false;
    bool mirrorX = false, mirrorY = false;
};

class CParticleMgr {
public:
    static constexpr int kSlots = 1024;

    // The caller may set velocity, gravity, size, colour, layer and doubleStep
    // on the answer. With every slot busy the answer is slot 0, overwritten.
    SParticle* Add(int x, int y, CAnim* anim, int life = 1, int fadeAlways = 0, int fadeStart = 0);
    // Steps and shows every active particle of the layer, in slot order.
    void Step(CPicture& shown, int layer);
    void Clear();
    int ActiveCount() const;

    SParticle particles[kSlots];

private:
    void Step(CPicture& shown, SParticle& particle);
};

extern CParticleMgr g_particles;
