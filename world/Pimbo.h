// Pimbo, the player character: his state machine, his inventory and his life.
#pragma once

#include "core/ControlPoints.h"
#include "enemies/EnemyLevel.h"
#include "world/AnimNames.h"

#include <cstdint>

class CAnim;
struct SThing;

enum EPimboState : int32_t {
    PS_WALK_RIGHT = 0,
    PS_IDLE_RIGHT = 1,
    PS_WALK_LEFT = 2,
    PS_IDLE_LEFT = 3,
    PS_STOP = 4,
    PS_CLIMB_UP = 8,
    PS_CLIMB_DOWN = 9,
    PS_LADDER_IDLE = 10,
    PS_TURN_RIGHT = 11,
    PS_TURN_LEFT = 12,
    PS_DIG = 13,
    PS_HAMMER = 14,
    PS_FALL = 15,
    PS_THROW = 18,
    PS_LADDER_OFF_RIGHT = 19,
    PS_LADDER_OFF_LEFT = 20,
    PS_BEAM_OUT = 24,
    PS_BEAM_IN = 25,
    PS_LIFT = 26,
    PS_SHAFT_DROP = 27,
    PS_TELEPORT = 28,
    PS_LAUNCH = 29,
};

enum EPimboDirection : int32_t {
    DIR_LEFT = 0,
    DIR_RIGHT = 1,
    DIR_LADDER_UP = 2,
    DIR_LADDER_DOWN = 3
};

// What a toolbox keeps over a lost life, in the order toolboxes grant it.
enum EKeepFlag {
    KEEP_DIG_TOOL,
    KEEP_HAMMER,
    KEEP_BASEBALLS,
    KEEP_BLASTS,
    KEEP_BOMBS,
    KEEP_MAGIC_LADDERS,
    KEEP_MINES,
    KEEP_HOLE_BONUS,
    KEEP_LETTER_E,
    KEEP_FLAGS = KEEP_LETTER_E + 5,
};

class CPimbo final : public CEnemyTarget {
public:
    static constexpr int kNoFallback = -1;

    // Looks his animations up and sizes them; once, at game start.
    void InitAnims();
    void SetState(int s);
    bool CanEnterState(int s) const;
    bool Request(int s, int fallback = kNoFallback);
    void Update();
    void LoseLife() override;
    // The player gives the level up: a life lost even while protected.
    void GiveUp();
    void FallIntoHole();
    // The player's keys, during play: movement, climbing, digging.
    void Controls(bool right, bool left, bool up, bool down, bool digDown, bool digWasDown);
    CAnim* Current() const { return anims[PA_CURRENT]; }
    // Pimbo's horizontal centre as the picture shows it.
    int CentreX() const;
    // Applies a collected thing to the inventory, the world's timers and the score.
    void PickUp(const SThing* thing) override;
    const SControlPoints& Body() const override { return points; }
    int X() const override { return x; }
    int Y() const override { return y; }
    int Col() const override { return col; }
    int Row() const override { return row; }
    void Freeze() override;
    bool Outdoes(const SThing& thing) const override;
    // The five weapons, each on the release of its key during play.
    void DropBomb();
    void DropMine();
    void UseBlast();
    void MagicLadder();
    void ThrowBall();

    CAnim* anims[PA_SLOTS] = {};
    CAnim* digAnim = nullptr;
    CAnim* hammerAnim = nullptr;
    CAnim* blastBeamAnim = nullptr;
    CAnim* blastAnim = nullptr;

    // Inventory.
    int32_t digStrength = 10;
    int32_t hammerStrength = 10;
    uint8_t alarm = 0;
    int32_t baseballs = 0;
    int32_t blasts = 0;
    int32_t bombs = 0;
    uint8_t letters[5] = {};
    uint8_t hasHammerMedium = 0;
    uint8_t hasHammerBig = 0;
    uint8_t hasHammerSmall = 1;
    uint8_t holeBonus = 0;
    int32_t magicLadders = 0;
    int32_t mines = 0;
    uint8_t hasMattock = 1;
    uint8_t potions[5] = {};
    uint8_t hasPowerDrill = 0;
    uint8_t hasShovel = 0;
    int32_t toolboxes = 0;
    uint8_t reservedByte = 0;
    uint8_t keepFlags[KEEP_FLAGS] = {};

    int32_t speedX = 8;
    int32_t speedY = 4;
    int32_t x = 32;
    int32_t y = 64;
    int32_t col = 1;
    int32_t row = 10;
    bool facingLeft = false;
    bool flipY = false;
    int32_t state = PS_IDLE_RIGHT;
    int32_t nextState = PS_IDLE_RIGHT;
    int32_t fallbackState = PS_IDLE_RIGHT;
    int32_t step = 0;
    int32_t steps = 0;
    int32_t fallCounter = 0;
    bool halfway = false;
    bool canChange = true;
    int32_t direction = DIR_RIGHT;
    int32_t protection = 100;
    SControlPoints points;
    int32_t stunTimer = 0;
    int32_t lives = 5;

private:
    void StepState();
    void Fall();
    void RideLift();
    void WalkFrame(int frame, bool mirrored);
    void LoseItems();
    void TakeHammer(int strength, int slot);
    void TakeDigTool(int strength, int slot);
    // A print in soft ground, `raise` pixels above his feet.
    void LeaveFootprint(int raise, bool mirrored);
    void UseAnim(int slot, bool reverse);
    int IdleFacing() const { return direction >= DIR_RIGHT ? PS_IDLE_RIGHT : PS_IDLE_LEFT; }
    void RecomputeCell();
    int AnimFrame() const;
    int AnimFrames() const;
};
