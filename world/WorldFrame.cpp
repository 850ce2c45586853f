// The life of a level frame by frame: effects set-up, reset, update and draw.
#include "world/World.h"

#include "core/Anim.h"
#include "core/Picture.h"
#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyPopulation.h"
#include "enemies/EnemyType.h"
#include "runtime/ParticleMgr.h"
#include "runtime/Water.h"
#include "world/AnimNames.h"

#include <iterator>

int32_t g_frameCounter = 0;
CPicture g_levelPicture;

void CWorld::InitEffects() {
    static_assert(std::size(worldanims::kEffects) == EFFECT_COUNT);
    for (int i = 0; i < EFFECT_COUNT; ++i) effects[i] = FindAnim(worldanims::kEffects[i]);
    g_water.dropAnim = effects[EFFECT_WATER_PARTICLE];
    g_water.ringAnim = effects[EFFECT_WAVE];
    lifts.anim = FindAnim(worldanims::kLift);
    teleport.Init();
    hud.Init();
    digitFont.Init();
    scoreDisplay.Init();
    timeBar.Init();
    weather.Init();
    thunderStorm.Init();
    baseballs.Init();
    iceberg.Init();
    cometShower.Init();
    bossBar.Init();
}

// Puts the loaded level back to its start. Score, lives, protection and position are reset either
// way; tools, supplies and letters are cleared only for a new game, so they otherwise carry over.
// The outcome and the level counts are not touched here.
void CWorld::Reset(bool newGame) {
    for (int col = 0; col < CCellGrid::kCols; ++col)
        for (int row = 0; row < CCellGrid::kRows; ++row) {
            grid.At(col, row).holeDepth = 0;
            grid.At(col, row).hasItem = false;
        }
    score = 0;
    pimbo.canChange = true;
    pimbo.SetState(PS_BEAM_IN);
    pimbo.lives = 5;
    pimbo.protection = 100;
    if (newGame) {
        pimbo.baseballs = pimbo.blasts = pimbo.bombs = pimbo.magicLadders = pimbo.mines = 0;
        pimbo.holeBonus = 0;
        for (uint8_t& letter : pimbo.letters) letter = 0;
        for (uint8_t& flag : pimbo.keepFlags) flag = 0;
        pimbo.alarm = 0;
        for (uint8_t& potion : pimbo.potions) potion = 0;
        pimbo.toolboxes = 0;
        pimbo.digStrength = 10;
        pimbo.hammerStrength = 10;
        // Copies pointers out of pimbo.anims, so that table must be filled before a new game is
        // reset.
        pimbo.digAnim = pimbo.anims[PA_MATTOCK];
        pimbo.hammerAnim = pimbo.anims[PA_HAMMER_SMALL];
        pimbo.hasMattock = 1;
        pimbo.hasShovel = pimbo.hasPowerDrill = 0;
        pimbo.hasHammerSmall = 1;
        pimbo.hasHammerMedium = pimbo.hasHammerBig = 0;
    }
    pimbo.x = 32;
    pimbo.y = 64;
    // Covers only the enemies placed by the file; the spare slots after them are left as they are.
    for (int i = 0; i < enemies.fileCount; ++i) {
        SEnemy& enemy = enemies.enemies[i];
        if (!enemy.type) continue;
        enemy.active = 1;
        enemy.lives = enemy.type->lives;
        // Refused: the enemy carries on with what it was doing, and chooses
        // afresh once that runs out.
        SetOperation(enemy, OP_NONE);
        enemy.health = 100;
        enemy.x = enemy.fileX;
        // The file measures y from the grid's top edge to the enemy's top, the world to its other
        // edge. With fileY 100 and a picture 32 high, y becomes 416 - 100 - 32 = 284.
        enemy.y = kGridTop - enemy.fileY - (enemy.anim ? enemy.anim->height : 0);
    }
    freezeTimer = 0;
    crystalTimer = 0;
    timeBar.timeLeft = timeBar.timeTotal;
    weather.showerCounter = 0;
    thunderStorm.Clear();
    baseballs.Clear();
    looseThings.Clear();
    iceberg.Clear();
}

void CWorld::StepProps() {
    // Props that share an animation share its frame counter: step each
    // animation once a frame, however many props show it.
    for (int i = 0; i < props.count; ++i) {
        CAnim* anim = props.props[i].anim;
        if (!anim) continue;
        bool seen = false;
        // Only the first prop showing an animation steps it: for props using A, A, B, the steps
        // happen at indices 0 and 2.
        for (int j = 0; j < i && !seen; ++j) seen = props.props[j].anim == anim;
        if (!seen) anim->Step();
    }
}

void CWorld::ShowProps(CPicture& shown, bool front) {
    const int from = front ? props.frontIndex : 0;
    const int to = front ? props.count : props.frontIndex;
    for (int i = from; i < to; ++i) {
        const SLevelProp& prop = *props.sorted[i];
        if (prop.anim)
            prop.anim->Show(shown, prop.drawX, prop.drawY, prop.flipX != 0, prop.flipY != 0, -2);
    }
}

void CWorld::Update() {
    ++counts.timeFrames;
    pimbo.Update();
    StepProps();
    if (crystalTimer > 0) --crystalTimer;
    if (freezeTimer > 0) --freezeTimer;
    score += 100 * weather.Step(pimbo.points);
    iceberg.Step(timeBar.timeLeft);
    if (header.skyKind == 0)
        thunderStorm.Step();
    else
        cometShower.Step(header.skyKind == 2, grid.damageZones);
    for (int col = 0; col < CCellGrid::kCols; ++col)
        for (int row = 0; row < CCellGrid::kRows; ++row) CellUpdate(col, row);
    bool anyActive = false;
    for (int i = 0; i < enemies.count && !anyActive; ++i)
        anyActive = enemies.enemies[i].active != 0;
    if (!anyActive && Playing()) {
        teleport.open = true;
        teleport.exitEnabled = true;
    }
}

void CWorld::Step() {
    CPicture& shown = g_levelPicture;
    shown.Clear();
    ++g_frameCounter;
    weather.StepLayer(shown, 1);
    ShowProps(shown, false);
    teleport.Step(shown, false);
    g_particles.Step(shown, 1);
    ShowHoles(shown);
    ShowCellItems(shown);
    StepLifts(shown);
    ShowPimbo(shown);
    // The crystal stop holds the enemies where they are, pictures and all.
    g_enemyPopulation.aliveEnemies = crystalTimer == 0 ? g_enemyPopulation.UpdateEnemies() : 0;
    g_enemyPopulation.ShowEnemies(shown, crystalTimer != 0);
    baseballs.Step(shown, *this);
    iceberg.Move(shown, grid, pimbo);
    looseThings.Step(shown, grid, pimbo);
    g_particles.Step(shown, 0);
    weather.StepLayer(shown, 0);
    teleport.Step(shown, true);
    if (header.skyKind == 0)
        thunderStorm.StepClouds(shown, grid.damageZones);
    else
        cometShower.Show(shown, header.skyKind == 2);
    ShowProps(shown, true);
    shown.MarkBands();

    hud.ShowInventory(shown, pimbo, digitFont);
    hud.ShowLetterGoal(shown, pimbo, effects[EFFECT_HEART]);
    scoreDisplay.Show(shown, score);
    timeBar.ShowAndCount(shown);
    bossBar.Show(shown, enemies);
    if (effects[EFFECT_HEART]) effects[EFFECT_HEART]->Show(shown, 600, 448, false, false, -1);
    // As large as the heart beside it, and level with it: an 8-pixel digit could not be read.
    digitFont.Show(shown, 616, 448, pimbo.lives, 16);
    // The damage zones are gone after the collision pass; the overlay shows
    // the frame's own.
    if (debugOverlay) debugZones = grid.damageZones;
    CollisionPass();
    HoleTest();
}
