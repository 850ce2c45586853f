// The baseballs Pimbo throws: they fly, bounce, hit enemies and can be caught again.
#pragma once

#include "core/ControlPoints.h"

#include <cstdint>

class CAnim;
class CCellGrid;
class CPicture;
class CWorld;

class CBaseballs {
public:
    static constexpr int kSlots = 640;
    static constexpr int kLifetime = 1800;

    void Init();
    // With every slot busy the ball is not thrown.
    void Throw(int x, int y, int vx, int vy);
    // Moves, shows and resolves every ball; once a frame.
    void Step(CPicture& shown, CWorld& world);
    void Clear();
    // May a ball be at (x, y)?
    static bool MayBeAt(const CCellGrid& grid, float x, float y);

    struct SBall {
        bool active = false;
        float x = 0, y = 0;
        float vx = 0, vy = 0;
        int32_t frameState = 0;
        int32_t restCount = 0;
        int32_t lifetime = 0;
        float spin = 0; // degrees
    };
    SBall balls[kSlots];

private:
    CAnim* ball_ = nullptr;
    CAnim* light_ = nullptr;
    SControlPoints reach_; // a ball's circle, reused
};
