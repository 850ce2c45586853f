// What the level's loose objects can do to Pimbo when they reach him. The
// world's Pimbo answers it; the objects need nothing else of him.
#pragma once

struct SControlPoints;
struct SThing;

class CPlayerTouch {
public:
    // His circles, placed for this frame.
    virtual const SControlPoints& Body() const = 0;
    virtual void LoseLife() = 0;
    virtual void PickUp(const SThing* thing) = 0;

protected:
    ~CPlayerTouch() = default;
};
