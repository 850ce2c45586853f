// The move shared by things thrown about a level: on each axis an object goes
// on where it may be, or turns back off what is in the way at a loss.
#pragma once

#include "core/LevelSounds.h"
#include "core/Random.h"

struct SBounceRule {
    float keep;        // a bounce keeps this share of the speed, up to 0.1 more
    ELevelSound knock; // played at each bounce...
    int quietAfter;    // ...until the object's rest counter reaches this
};

// Moves (x, y) by (vx, vy), or bounces, first across, then up or down.
// Answers whether the object bounced up or down.
template <typename MayBeAt>
bool MoveOrBounce(float& x, float& y, float& vx, float& vy, int restCount, const SBounceRule& rule,
                  MayBeAt mayBeAt) {
    auto axis = [&](float& position, float& speed, bool free) {
        if (!free)
            speed = -speed * (rule.keep + static_cast<float>(Random() * 100 / 32767) / 1000.0f);
        position += speed;
        if (!free && restCount < rule.quietAfter)
            PlayLevelSound(rule.knock, static_cast<int>(x), static_cast<int>(y));
    };
    axis(x, vx, mayBeAt(x + vx, y));
    const bool free = mayBeAt(x, y + vy);
    axis(y, vy, free);
    return !free;
}

// Gravity, then the rest counter, which grows while the object lies still
// and, past `settledAfter`, slows its roll by `damping` a frame.
inline void Settle(float& vx, float& vy, int& restCount, int settledAfter, float damping) {
    vy -= 0.2f;
    restCount += vy < 0.2f ? 1 : -1;
    if (restCount > settledAfter) vx *= damping;
}
