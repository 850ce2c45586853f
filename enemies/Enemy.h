// One enemy of the level: its place, its operation and its state.
#pragma once

#include "core/ControlPoints.h"

#include <cstdint>
#include <memory>

class CAnim;
struct SCell;
struct SEnemyType;

enum EEnemyOperation : int32_t {
    OP_WALK_RIGHT = 0,
    OP_WALK_LEFT = 2,
    // No action: SetOperation refuses it, and an enemy left in it chooses
    // again as soon as its step reaches its limit.
    OP_NONE = 4,
    OP_CLIMB_UP = 8,
    OP_CLIMB_DOWN = 9,
    OP_TRAPPED = 15,
    OP_FALL = 16,
    OP_KILL = 17,
    OP_SWING = 22,
    OP_GENERATE = 23,
    OP_VANISH = 24,
    OP_APPEAR = 25,
    OP_REVIVE = 30,
};

struct SEnemyFade {
    float alpha = 1.0f;
    int32_t phase = 0;
    int32_t counter = 0;
};

struct SEnemy {
    int32_t fileX = 0;
    int32_t fileY = 0; // downward from the top of the play field, as the level file gives it
    SEnemyType* type = nullptr;
    uint8_t mirrorX = 0;
    uint8_t mirrorY = 0;
    int32_t x = 0;
    int32_t y = 0;
    CAnim* anim = nullptr;
    int32_t operation = 0;
    int32_t step = 0;
    int32_t stepLimit = 0;
    int32_t savedStep = 0;
    int32_t fallCount = 0;
    int32_t heading = 0; // 0 left, 1 right, 2 up, 3 down
    int32_t col = 0;
    int32_t row = 0;
    SCell* hole = nullptr;
    int32_t holeWait = 0;
    int32_t health = 100;
    uint8_t active = 1;
    int32_t lives = 1;
    int32_t animFrame = 0;
    SControlPoints worldPoints;
    SEnemyFade fade;
    int32_t id = 0;
};

// The level's enemy slots: the file's enemies, then spare slots for spawning.
struct CEnemyList {
    static constexpr int kSpareSlots = 20;

    int32_t count = 0;     // slots in use: the file's enemies and the spare slots
    int32_t fileCount = 0; // enemies placed by the level file
    std::unique_ptr<SEnemy[]> enemies;
    bool hasKeyType = false; // some enemy's type is the key type
    SEnemy* keyEnemy = nullptr;
};
