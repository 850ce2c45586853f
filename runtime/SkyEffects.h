// The sky effects a potion sets off: a shower of drops to catch for points,
// a thunderstorm whose lightning kills enemies, and comets or lava stones.
#pragma once

#include "core/ControlPoints.h"

#include <cstdint>

class CAnim;
class CPicture;

class CWeather {
public:
    static constexpr int kDrops = 2048;
    static constexpr float kDropSize = 16.0f; // a drop's catch radius at full speed

    void Init();
    // Moves the drops; answers how many Pimbo's body caught.
    int Step(const SControlPoints& body);
    // Shows the drops of one layer: the back layer, later the front layer of
    // a frame. The shower swells or dies down a little with each call.
    void StepLayer(CPicture& shown, int layer);
    void Clear();

    int32_t showerCounter = 0; // frames of shower left
    float density = 0;

    struct SDrop {
        float x = 0, y = 0;
        bool active = false;
        int32_t frameState = 0;
        float speed = 0; // 0.25 .. 1
        uint8_t layer = 0;
    };
    SDrop drops[kDrops];

private:
    void AddDrop(int x);

    CAnim* raindrop_ = nullptr;
    SControlPoints reach_; // a drop's catch circle, reused
};

class CThunderStorm {
public:
    static constexpr int kClouds = 64;

    void Init();
    void Step();
    // Shows the clouds; a cloud strikes at its height of life, and its
    // lightning goes into `hazards`.
    void StepClouds(CPicture& shown, SControlPoints& hazards);
    void Clear();

    int32_t stormCounter = 0;

    struct SCloud {
        int32_t age = 0;
        int32_t x = 0, y = 0;
        bool active = false;
        int32_t frameState = 0;
    };
    SCloud clouds[kClouds];

private:
    void Strike(CPicture& shown, const SCloud& cloud, SControlPoints& hazards);

    CAnim* thunder_ = nullptr;
    CAnim* cloud_ = nullptr;
    CAnim* flash_ = nullptr;
};

class CCometShower {
public:
    static constexpr int kComets = 32;

    void Init();
    // Lava stones instead of comets while `lava` is set; each comet's
    // place goes into `hazards`.
    void Step(bool lava, SControlPoints& hazards);
    void Show(CPicture& shown, bool lava);

    int32_t showerCounter = 0;

    struct SComet {
        bool active = false;
        float x = 0, y = 0, vx = 0, vy = 0;
    };
    SComet comets[kComets];

private:
    CAnim* glow_ = nullptr;
    CAnim* comet_ = nullptr;
    CAnim* cometParticle_ = nullptr;
    CAnim* lavaStone_ = nullptr;
    CAnim* lavaParticle_ = nullptr;
};
