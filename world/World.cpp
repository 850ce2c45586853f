// Loading a level file into the world, and the world's terrain operations.
#include "world/World.h"

#include "core/Anim.h"
#include "core/BinaryIO.h"
#include "core/DataPath.h"
#include "core/LevelFile.h"
#include "core/LevelSounds.h"
#include "core/Log.h"
#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyMgr.h"
#include "enemies/EnemyPopulation.h"
#include "enemies/EnemyType.h"
#include "runtime/ParticleMgr.h"

#include <algorithm>

CWorld g_world;
void (*g_loadBackdrop)(int index, const char* name) = nullptr;

CWorld::CWorld() {
    // The population is constant-initialised, so it is there before any
    // world is made.
    g_enemyPopulation.level = this;
}

namespace {

// A position the file gives, kept where the game's sums cannot overflow:
// far beyond the play field either way, so no real level changes.
int32_t InField(int32_t position) {
    constexpr int32_t kReach = 1 << 16;
    return std::clamp(position, -kReach, kReach);
}

} // namespace

bool CWorld::LoadLevel(const char* path) {
    g_log.RestartRepeatCounts();
    StopLevelMusic();
    counts = SLevelCounts();
    if (pimbo.lives < 5) pimbo.lives = 5;
    pimbo.x = 32;
    pimbo.y = 64;

    FILE* file = OpenDataFile(path, "rb");
    if (!file) {
        g_log.Write(loglevel::NotLoaded, "Cannon load level '%s'", path);
        return false;
    }
    CBinaryReader in(file);
    CKeepFields fields(in);
    // The file's head and backdrop names as the file lays them out; what a
    // short file does not reach keeps the last level's values.
    SLevelRec record;
    record.finalLevel = header.finalLevel;
    record.reserved1 = header.reserved1;
    record.reserved2 = header.reserved2;
    record.reserved3 = header.reserved3;
    record.reserved4 = header.reserved4;
    record.skyKind = header.skyKind;
    LevelHeadFields(fields, record);
    header.finalLevel = record.finalLevel;
    header.reserved1 = record.reserved1;
    header.reserved2 = record.reserved2;
    header.reserved3 = record.reserved3;
    header.reserved4 = record.reserved4;
    header.skyKind = record.skyKind;
    for (int i = 0; i < 8; ++i) header.strings[i] = record.strings[i].c_str();
    levelPath = path;

    LevelBackdropFields(fields, record);
    for (int i = 0; i < 6; ++i) {
        const CStr name = "backgrounds\\" + CStr(record.backgrounds[i].c_str());
        if (g_loadBackdrop) g_loadBackdrop(i, name.c_str());
    }
    musicName = "music1.wav";
    lifts.count = 0;
    ridingLift = nullptr;

    ReadProps(file);
    ReadCells(file);
    ReadEnemies(file);

    record.world = worldNumber;
    LevelTrailerFields(fields, record);
    spare = record.trailerString.c_str();
    worldNumber = record.world;
    StartLevelMusic(worldNumber);
    holeAnimName = record.holeAnim.c_str();
    g_log.Write(loglevel::Info, "World=%d ", worldNumber);
    g_log.WriteStr(loglevel::Info, holeAnimName);
    const bool endedEarly = std::feof(file) != 0;
    std::fclose(file);
    if (endedEarly) g_log.Write(loglevel::Survivable, "CWorld::LoadLevel '%s' ends early", path);

    g_log.Write(loglevel::Loaded, "Loaded level '%s'", path);
    props.Sort();
    grid.holeAnim = FindAnim(holeAnimName);
    if (grid.holeAnim) {
        grid.holeAnim->width = 32;
        grid.holeAnim->height = 48;
    }
    return true;
}

void CWorld::ReadProps(FILE* file) {
    CBinaryReader in(file);
    CKeepFields fields(in);
    int32_t declared = 0;
    fields.Count(declared, "the prop count", kMaxLevelProps);
    // inFile says how many records are read, count how many are stored. With inFile 10 above the
    // limit, the loop at the end reads those 10 and drops them.
    const int32_t inFile = in.CountWithin(declared, kMinPropBytes);
    const int32_t count = std::min(inFile, kMaxLevelProps);
    if (count != declared)
        g_log.Write(loglevel::Survivable, "CWorld::LoadLevel prop count %d cut to %d", declared,
                    count);
    props.count = count;
    props.props = std::make_unique<SLevelProp[]>(static_cast<size_t>(count));
    props.sorted = std::make_unique<SLevelProp*[]>(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        SLevelProp& prop = props.props[i];
        // Points into the array allocated above, so both arrays must be replaced together. Sort
        // later reorders these pointers and leaves the props in file order.
        props.sorted[i] = &prop;
        SPropRec record;
        PropFields(fields, record);
        prop.x = InField(record.x);
        prop.y = InField(record.y);
        prop.reserved1 = record.reserved1;
        prop.reserved2 = record.reserved2;
        prop.reserved3 = record.reserved3;
        prop.reserved4 = record.reserved4;
        prop.reserved5 = record.reserved5;
        prop.depth = record.depth;
        prop.reserved6 = record.reserved6;
        prop.reserved7 = record.reserved7;
        prop.flipX = record.flipX;
        prop.flipY = record.flipY;
        prop.anim = FindAnim(record.anim.c_str());
        if (prop.anim) {
            prop.width = prop.anim->width;
            prop.height = prop.anim->height;
        }
        // Turns the file's upward y into the top edge in screen space, which is why the height
        // must be known first. A prop of height 64 at file y 100 ends up at kGridTop - 164;
        // without an animation the height is 0.
        prop.y = kGridTop - prop.y - prop.height;
        prop.drawX = prop.x;
        prop.drawY = prop.y;
    }
    // Props beyond the limit are read past, so the cells after them stay in step.
    SPropRec past;
    for (int i = count; i < inFile; ++i) PropFields(fields, past);
}

void CWorld::ReadCells(FILE* file) {
    CBinaryReader in(file);
    CKeepFields fields(in);
    // The file stores the cells column by column, so swapping the loops would put them in the
    // wrong places.
    for (int col = 0; col < CCellGrid::kCols; ++col)
        for (int row = 0; row < CCellGrid::kRows; ++row) {
            SCell& cell = grid.At(col, row);
            cell.col = col;
            cell.row = row;
            // What a short file does not reach keeps the last level's cell.
            SCellRec record{static_cast<uint32_t>(cell.kind),
                            cell.surfaceKind,
                            cell.objectKind,
                            cell.liftKind,
                            cell.reserved,
                            cell.diggable,
                            cell.dropCell};
            CellFields(fields, record);
            cell.kind = static_cast<int32_t>(record.kind);
            // Keeps the kind as loaded; a magic ladder later overwrites kind but not this copy.
            cell.baseKind = cell.kind;
            cell.surfaceKind = record.surface;
            cell.objectKind = record.object;
            cell.liftKind = record.lift;
            cell.reserved = record.look;
            cell.diggable = record.diggable;
            cell.dropCell = record.drop;
            if (cell.liftKind != LIFT_BASE) continue;
            // A lift base beyond the capacity keeps its cell kind but gets no entry in the list.
            if (lifts.count >= CLiftList::kCapacity) {
                g_log.Write(loglevel::TableFull, "CWorld::LoadLevel more than 32 lifts");
                continue;
            }
            SLift& lift = lifts.lifts[lifts.count++];
            lift = SLift{};
            lift.col = col;
            lift.row = row;
            lift.x = 32 * col;
            // Starting at rest gives DrawLifts nothing to lower.
            lift.y = lift.RestY();
            lift.present = true;
        }
}

void CWorld::ReadEnemies(FILE* file) {
    CBinaryReader in(file);
    CKeepFields fields(in);
    int32_t declared = 0;
    fields.Count(declared, "the enemy count", kMaxLevelEnemies);
    const int32_t inFile = in.CountWithin(declared, kMinLevelEnemyBytes);
    const int32_t count = std::min(inFile, kMaxLevelEnemies);
    if (count != declared)
        g_log.Write(loglevel::Survivable, "CWorld::LoadLevel enemy count %d cut to %d", declared,
                    count);
    // The old enemies go: no hole may still hold one of them.
    for (int col = 0; col < CCellGrid::kCols; ++col)
        for (int row = 0; row < CCellGrid::kRows; ++row) {
            grid.At(col, row).enemyInHole = false;
            grid.At(col, row).trappedEnemy = nullptr;
        }
    enemies.enemies =
        std::make_unique<SEnemy[]>(static_cast<size_t>(count + CEnemyList::kSpareSlots));
    enemies.fileCount = count;
    for (int i = 0; i < count + CEnemyList::kSpareSlots; ++i) {
        enemies.enemies[i].active = 0;
        enemies.enemies[i].id = i;
    }
    enemies.hasKeyType = false;
    enemies.keyEnemy = nullptr;
    for (int i = 0; i < count; ++i) {
        SEnemy& enemy = enemies.enemies[i];
        SLevelEnemyRec record;
        LevelEnemyFields(fields, record);
        enemy.fileX = InField(record.x);
        enemy.fileY = InField(record.y);
        enemy.type = g_enemyTypes.FindEnemy(record.type.c_str());
        // Without any enemy type there is nothing to place: the slot stays empty.
        if (!enemy.type) continue;
        enemy.anim = enemy.type->anims[ENEMY_ANIM_WALK];
        enemy.x = enemy.fileX;
        enemy.y = kGridTop - enemy.fileY - (enemy.anim ? enemy.anim->height : 0);
        enemy.mirrorX = 0;
        enemy.mirrorY = 0;
        SetOperation(enemy, OP_WALK_RIGHT);
        enemy.active = 1;
        enemy.lives = enemy.type->lives;
        if (!enemies.hasKeyType) enemies.keyEnemy = &enemy;
        if (enemy.type->isKey) {
            enemies.hasKeyType = true;
            enemies.keyEnemy = &enemy;
        }
    }
    enemies.count = count + CEnemyList::kSpareSlots;
    SLevelEnemyRec past;
    for (int i = count; i < inFile; ++i) LevelEnemyFields(fields, past);
}

// When no present lift stands in the cell, the first slot is returned instead of null, so a result
// does not prove a match.
SLift* CWorld::FindLift(int col, int row) {
    for (int i = 0; i < lifts.count; ++i)
        if (lifts.lifts[i].present && lifts.lifts[i].col == col && lifts.lifts[i].row == row)
            return &lifts.lifts[i];
    return &lifts.lifts[0];
}

void CWorld::StepLifts(CPicture& shown) {
    for (int i = 0; i < lifts.count; ++i) {
        SLift& lift = lifts.lifts[i];
        if (!lift.present) continue;
        if (lift.y > lift.RestY() && !lift.riding) lift.y -= 8;
        if (lifts.anim) lifts.anim->Show(shown, lift.x, lift.y, false, false, -1);
    }
}

void CWorld::HammerAt(int col, int row, bool facingLeft, int strength) {
    if (SCell* target = grid.HoleTarget(col, row, facingLeft)) {
        if (target->holeDepth > 0) {
            // Held at 0 because other code takes any non-zero depth as a hole: depth 30 less
            // strength 50 gives 0, not -20. A trapped enemy is hurt even by the blow that closes
            // the hole.
            target->holeDepth = std::max(target->holeDepth - strength, 0);
            if (target->enemyInHole && target->trappedEnemy) {
                SEnemy& enemy = *target->trappedEnemy;
                enemy.health -= strength;
                g_particles.Add(enemy.x, enemy.y, effects[EFFECT_BLOOD]);
            }
        }
    }
    // The mine test uses the cell directly in front, whether or not there was a hole to fill. Each
    // blow switches the mine over, so two blows leave it as it was.
    const int front = col + (facingLeft ? -1 : 1);
    if (!CCellGrid::Inside(front, row)) return;
    SCell& cell = grid.At(front, row);
    if (cell.isMine && cell.hasItem) cell.mineArmed = !cell.mineArmed;
}

// Needs an exact match, not an overlap: for column 3 the centre must be 32 * 3 + 16 = 112 and y
// must equal the top line of the row. StepState asks this on landing to let a fall go on into the
// hole.
bool CWorld::IsOverHole() const {
    const int centre = pimbo.CentreX();
    for (int col = 0; col < CCellGrid::kCols; ++col)
        for (int row = 0; row < CCellGrid::kRows; ++row)
            if (grid.At(col, row).holeDepth != 0 && centre == 32 * col + 16 &&
                pimbo.y == kGridTop - 32 * row)
                return true;
    return false;
}

void CWorld::CollisionPass() {
    pimbo.points.Clear();
    pimbo.points.Add(pimbo.x + 16, pimbo.y + 48, 12.0f);
    pimbo.points.Add(pimbo.x + 16, pimbo.y + 16, 12.0f);
    grid.damageZones.Collide(pimbo.points, true, &pimbo, 1);
    g_enemyPopulation.CollideEnemies();
    grid.damageZones.Clear();
}

void CWorld::HoleTest() {
    const int centre = pimbo.CentreX();
    for (int col = 0; col < CCellGrid::kCols; ++col)
        for (int row = 0; row < CCellGrid::kRows; ++row) {
            if (grid.At(col, row).holeDepth == 0) continue;
            if (centre == 32 * col + 16 && pimbo.y == kGridTop - 32 * row) pimbo.FallIntoHole();
        }
    g_enemyPopulation.CaptureInHoles();
}
