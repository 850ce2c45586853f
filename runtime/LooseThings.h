// Things flying and bouncing through a level after an enemy dropped them.
#pragma once

#include "core/ControlPoints.h"

#include <cstdint>

class CCellGrid;
class CPicture;
class CPlayerTouch;

struct SThing;

struct SLooseThing {
    SThing* kind = nullptr;
    bool active = false;
    int32_t lifetime = 0;  // frames left
    int32_t restCount = 0; // grows while the thing lies still, damps its roll
    int32_t frameState = 0;
    float x = 0, y = 0;
    float vx = 0, vy = 0;
};

class CLooseThings {
public:
    static constexpr int kSlots = 512;
    static constexpr int kLifetime = 1800;

    // With every slot busy the thing is not made.
    void Spawn(int x, int y, int vx, int vy, SThing* kind);
    // Moves, shows and lets Pimbo collect every loose thing; once a frame.
    void Step(CPicture& shown, const CCellGrid& grid, CPlayerTouch& player);
    void Clear();
    int ActiveCount() const;
    // May a thing of that kind be at (x, y)?
    static bool CanMove(const CCellGrid& grid, float x, float y, const SThing& kind);
    // The same for any object of size w × h; `col` and `row` get the cell
    // the answer rests on (-1 when the object would leave the play field).
    static bool CanMoveSized(const CCellGrid& grid, float x, float y, int w, int h, int& col,
                             int& row);

    SLooseThing things[kSlots];

private:
    SControlPoints reach_; // a thing's pick-up circle, reused
};
