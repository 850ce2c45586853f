// Icebergs: once a level's time is up they drop from the sky, bounce, break
// into fragments on their first hard landing and cost Pimbo a life on a hit.
#pragma once

#include "core/ControlPoints.h"
#include "terrain/CellGrid.h"

#include <cstdint>

class CAnim;
class CPicture;
class CPlayerTouch;

struct SIceberg {
    float x = 0, y = 0;
    float vx = 0, vy = 0;
    int32_t frameState = 0;
    int32_t lifetime = 0;  // frames left; 10 once a big iceberg has broken
    int32_t restCount = 0; // grows while it lies still, damps its slide
    bool active = false;
    // Cells it falls through whatever they hold, half of them at random, so
    // that icebergs do not all pile up on the top floor.
    bool passMask[CCellGrid::kCols][CCellGrid::kRows] = {};
    CAnim* anim = nullptr;
    bool small = false; // a fragment: it never breaks again
};

class CIceberg {
public:
    static constexpr int kSlots = 128;
    static constexpr int kLifetime = 200;
    static constexpr int kBrokenLifetime = 10;

    void Init();
    // Once a frame: while the time is up, now and then a big one falls.
    void Step(int timeLeft);
    // With every slot busy the iceberg is not made.
    void Spawn(int x, int y, int vx, int vy, bool small);
    // Moves, shows and resolves every iceberg; once a frame.
    void Move(CPicture& shown, const CCellGrid& grid, CPlayerTouch& player);
    void Clear();
    int ActiveCount() const;
    // May this iceberg be at (x, y)?
    bool MayBeAt(const CCellGrid& grid, const SIceberg& iceberg, float x, float y) const;

    SIceberg icebergs[kSlots];

private:
    CAnim* big_ = nullptr;
    CAnim* small_ = nullptr;
    SControlPoints reach_; // an iceberg's circle, reused
};
