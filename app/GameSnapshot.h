// A copy of a game in play, to go back to: whatever a frame of play can
// change, so that play from the copy repeats itself exactly. The replay
// recorder tries a stretch of play again from one instead of a forked copy
// of the whole process.
#pragma once

#include "app/Game.h"
#include "core/Random.h"
#include "engine/Controls.h"
#include "menus/ControlStep.h"
#include "runtime/ParticleMgr.h"
#include "world/World.h"

#include <cstdint>
#include <vector>

// What the world's play changes, without what only a level load changes
// (the header, the names, the backdrops, the pictures): a snapshot is
// restored within the level it was taken in.
struct SWorldPlay {
    bool playState = false;
    bool debugOverlay = false;
    int32_t fps = 0;
    EWorldOutcome outcome = OUTCOME_NONE;
    SLevelCounts counts;
    int32_t enemyCount = 0;
    int32_t fileEnemyCount = 0;
    std::vector<SEnemy> enemies;
    std::vector<SLevelProp> props;
    int32_t freezeTimer = 0;
    CLiftList lifts;
    SLift* ridingLift = nullptr;
    int32_t crystalTimer = 0;
    int32_t worldNumber = 0;
    int32_t score = 0;
    CTimeBar timeBar;
    CWeather weather;
    CThunderStorm thunderStorm;
    CBaseballs baseballs;
    CCometShower cometShower;
    CLooseThings looseThings;
    CIceberg iceberg;
    CTeleport teleport;
    bool hasKeyEnemyType = false;
    SEnemy* keyEnemy = nullptr;
    CPimbo pimbo;
    CCellGrid grid;
    SControlPoints debugZones;
};

// The part of an animation that play moves: its frame and its look.
struct SAnimPlay {
    int32_t current = 0;
    float colour[4] = {};
    float bottomAlpha = 1.0f;
    int32_t width = 0, height = 0, shear = 0;
    float texU = 1.0f, texV = 1.0f;
    float rotX = 0.0f, rotY = 0.0f, rotZ = 0.0f;
    int32_t xOffset = 0, yOffset = 0, postX = 0, postY = 0, yAdjust = 0;
    int32_t blendSrc = 0, blendDst = 0;
    bool reverse = false;
};

class CGameSnapshot {
public:
    // Copies the game as it stands; it may be taken again.
    void Take();
    // Puts the game back as it was taken.
    void Restore();

private:
    SWorldPlay world_;
    CParticleMgr particles_;
    int32_t aliveEnemies_ = 0;
    std::vector<SAnimPlay> anims_;
    int32_t frameCounter_ = 0;
    SRandomState random_;
    CGame game_;
    CControls controls_;
    CControlStep controlStep_;
};
