// The level being played: terrain, props, lifts, enemies, Pimbo and the
// level's counters. One object for the whole run, reloaded and reset in place.
#pragma once

#include "core/Str.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyLevel.h"
#include "runtime/Iceberg.h"
#include "runtime/LooseThings.h"
#include "runtime/SkyEffects.h"
#include "runtime/Teleport.h"
#include "terrain/CellGrid.h"
#include "terrain/Lift.h"
#include "terrain/Prop.h"
#include "world/Baseballs.h"
#include "world/Hud.h"
#include "world/Pimbo.h"

#include <cstdint>
#include <memory>

class CAnim;
class CPicture;

struct SLevelHeader {
    uint8_t finalLevel = 0;
    uint32_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint32_t skyKind = 0; // 0 thunderstorm, otherwise comet shower
    CStr strings[8];      // seven reserved, then the next level's file name

    const CStr& NextLevelName() const { return strings[7]; }
};

enum EEffectAnim {
    EFFECT_HEART,
    EFFECT_BLOOD,
    EFFECT_BOOM,
    EFFECT_CRYSTAL,
    EFFECT_LADDER_MAGIC,
    EFFECT_MIRACLE,
    EFFECT_WATER_PARTICLE,
    EFFECT_WAVE,
    EFFECT_COUNT,
};

// How the level stands for the game's flow. The world raises it during its
// frame; the game reads it afterwards and moves its state list on.
enum EWorldOutcome : int32_t {
    OUTCOME_NONE,
    OUTCOME_LEVEL_WON,  // Pimbo beamed out of the open exit
    OUTCOME_LIVES_LOST, // the last life is gone
};

// What one level counts for the results screen; the level load clears it.
struct SLevelCounts {
    int32_t timeFrames = 0; // world updates
    int32_t holes = 0;      // holes begun
    float meters = 0.0f;    // distance walked and climbed
    int32_t livesLost = 0;  // lives lost, whatever was picked up since
};

class CWorld final : public CEnemyLevel {
public:
    CWorld();

    static constexpr int kGridTop = CCellGrid::kTop;

    // Reads a level file into the world; false when it cannot be opened.
    bool LoadLevel(const char* path);
    void Reset(bool newGame);
    void Update();
    // The rest of the frame after Update: every animation, effect and
    // counter that moves once a frame, the enemies, the collision pass and
    // the hole test, in that order; composes the frame's picture as it goes.
    void Step();
    // Looks up the effects' animations; once, after the animation library is loaded.
    void InitEffects();

    // The first present lift based at (col, row); the first record when none is.
    SLift* FindLift(int col, int row);
    // Lifts sink back to rest unless Pimbo rides them.
    void StepLifts(CPicture& shown);
    // A hammer stroke from (col, row): fills the hole in front and below,
    // hurts an enemy sitting in it, switches a mine in front.
    void HammerAt(int col, int row, bool facingLeft, int strength);
    // Pimbo stands exactly on top of some hole.
    bool IsOverHole() const;
    // Pimbo against the damage zones and the enemies; once a frame, last but the hole test.
    void CollisionPass();
    // Pimbo falling into a hole he stands on; once a frame after the collision pass.
    void HoleTest();
    SEnemy* KeyEnemy() const { return enemies.keyEnemy; }
    // The level can be won or lost in this frame: the game is in its play
    // state and nothing has ended the level yet.
    bool Playing() const { return playState && outcome == OUTCOME_NONE; }

    // Set by the game before each frame of the world.
    bool playState = false;    // the game's current state is play
    bool debugOverlay = false; // the game's debug drawing switch
    int32_t fps = 0;           // the frame rate, for the debug overlay
    // Raised by the world, taken by the game.
    EWorldOutcome outcome = OUTCOME_NONE;
    SLevelCounts counts;

    CEnemyList enemies;
    int32_t freezeTimer = 0;
    CPropList props;
    CAnim* effects[EFFECT_COUNT] = {};
    CLiftList lifts;
    SLift* ridingLift = nullptr;
    int32_t crystalTimer = 0;
    SLevelHeader header;
    CStr levelPath;
    CStr musicName;
    CStr spare;
    int32_t worldNumber = 0;
    CStr holeAnimName;
    int32_t score = 0;
    CHud hud;
    CDigitFont digitFont;
    CScoreDisplay scoreDisplay;
    CTimeBar timeBar;
    CBossBar bossBar;
    CWeather weather;
    CThunderStorm thunderStorm;
    CBaseballs baseballs;
    CCometShower cometShower;
    CLooseThings looseThings;
    CIceberg iceberg;
    CTeleport teleport;
    CPimbo pimbo;
    CCellGrid grid;
    // The damage zones of the last frame, kept for the debug overlay.
    SControlPoints debugZones;

    // A cell's frame: its charge's fuse and trigger, then its kind's return.
    void CellUpdate(int col, int row);
    // The passes of the world's picture: holes by depth, things lying in cells, Pimbo.
    void ShowHoles(CPicture& shown);
    void ShowCellItems(CPicture& shown);
    void ShowPimbo(CPicture& shown);
    // Drops and rings where Pimbo wades.
    void WaterAroundPimbo();

    // What the enemies meet.
    CEnemyList& Enemies() override { return enemies; }
    CCellGrid& Grid() override { return grid; }
    CEnemyTarget& Target() override { return pimbo; }
    CLooseThings& LooseThings() override { return looseThings; }
    bool Frozen() const override { return freezeTimer > 0; }
    CAnim* CrystalAnim() const override { return effects[EFFECT_CRYSTAL]; }
    void AddScore(int points) override { score += points; }

private:
    void ExplodeCharge(int col, int row);
    // The charges left and right go off two frames later.
    void LightNeighbours(int col, int row);
    static void MineTrigger(void* object, int objectKind, int x, int y, void* argument);
    void ReadProps(FILE* file);
    void ReadCells(FILE* file);
    void ReadEnemies(FILE* file);
    void StepProps();
    void ShowProps(CPicture& shown, bool front);
};

extern CWorld g_world;
// Loads the level's six backdrop pictures as its file names them; the
// layer that draws them installs it (constant-initialised, so that it is
// there for any installer). Without one the names are only read.
extern void (*g_loadBackdrop)(int index, const char* name);
// Level frames stepped since the program started.
extern int32_t g_frameCounter;
// What the level's last frame shows.
extern CPicture g_levelPicture;
