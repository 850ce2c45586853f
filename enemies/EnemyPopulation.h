// The enemies of the level as a group: their update and drawing, spawning into
// spare slots, capture by holes, contact with Pimbo and blasts, and drops.
#pragma once

#include <cstdint>

class CEnemyLevel;
class CPicture;
struct SEnemy;
struct SEnemyType;

class CEnemyPopulation {
public:
    // Spawning picks a type that is not the key type; after this many draws
    // it takes whatever it drew last.
    static constexpr int kSpawnTypeDraws = 1001;
    // Draws of the drop table for all the drops of one death; a table that
    // gives nothing in that many ends the drops there.
    static constexpr int kDropDraws = 100000;
    // The loose-thing list holds no more: more drops of one death are lost anyway.
    static constexpr int kMaxDropCount = 512;

    // Steps every active enemy; answers how many were stepped.
    int UpdateEnemies();
    // Fades and shows every active enemy; holdFrames: the pictures stand
    // still (the crystal stop).
    void ShowEnemies(CPicture& shown, bool holdFrames);
    // A new enemy of that type at (x, y), in the first free slot; nothing when all are taken.
    void GenerateEnemy(SEnemyType* type, int x, int y);
    // The type of one of the level's own enemies, avoiding the key type;
    // nullptr only for a level without enemies.
    SEnemyType* RandomSpawnType();
    // The things an enemy leaves when it dies for good.
    void DropThings(SEnemy& enemy);
    // Enemies standing exactly on a hole fall into it; once a frame.
    void CaptureInHoles();
    // Places the enemies' circles, then blasts and mines against the enemies
    // and the enemies against Pimbo; once a frame, after Pimbo's circles are placed.
    void CollideEnemies();

    // What the enemies meet: the world sets itself here as it is made.
    CEnemyLevel& Level() const { return *level; }
    CEnemyLevel* level = nullptr;

    // Enemies stepped in the last frame: the debug overlay shows it.
    int32_t aliveEnemies = 0;
};

extern CEnemyPopulation g_enemyPopulation;
