// An enemy type: animations, speeds, choice weights, lives, hit circles and drops.
#pragma once

#include "core/ControlPoints.h"
#include "core/Str.h"

#include <cstdint>

class CAnim;
struct SThing;

enum EEnemyAnimSlot {
    ENEMY_ANIM_WALK = 0,
    ENEMY_ANIM_DIE = 4,
    ENEMY_ANIM_CLIMB = 5,
    ENEMY_ANIM_SPECIAL = 6,
    ENEMY_ANIM_TRAPPED = 8,
    ENEMY_ANIM_SLOTS = 9,
};

enum EEnemyFlag { ENEMY_FLAG_TELEPORTS = 1, ENEMY_FLAG_FLICKERS = 2, ENEMY_FLAG_SWINGS = 8 };

struct SEnemyDrop {
    SThing* thing = nullptr;
    int32_t chance = 0; // percent
};

struct SEnemyType {
    static constexpr int kMaxDrops = 256;

    bool Teleports() const { return flags[ENEMY_FLAG_TELEPORTS] != 0; }
    bool Flickers() const { return flags[ENEMY_FLAG_FLICKERS] != 0; }
    bool Swings() const { return flags[ENEMY_FLAG_SWINGS] != 0; }

    CAnim* anims[ENEMY_ANIM_SLOTS] = {};
    CStr name;
    int32_t reserved = 0;
    int32_t weightRandom = 0;
    int32_t weightReverse = 0;
    int32_t weightChase = 0;
    int32_t weightFlee = 0;
    int32_t decisionPercent = 0;
    int32_t lives = 0;
    int32_t trapTime = 0;
    int32_t speedX = 0;
    int32_t speedY = 0;
    int32_t canGenerate = 0;
    uint8_t isKey = 0;
    uint8_t spare = 0;
    SControlPoints hitPoints;
    uint8_t flags[10] = {};
    int32_t dropCount = 0;
    int32_t dropEntryCount = 0;
    SEnemyDrop drops[kMaxDrops];
    // The zero-speed complaint has been written for this type: once is enough,
    // an enemy that cannot walk would otherwise write it thousands of times a frame.
    bool zeroSpeedLogged = false;
};
