// One cell of the level's 20 x 11 grid.
#pragma once

#include <cstdint>

struct SEnemy;
struct SThing;

enum ECellKind : int32_t { CELL_NO_FOOTING = 0, CELL_WALKABLE = 1, CELL_LADDER = 2 };
enum EObjectKind : uint8_t { OBJECT_TELEPORT = 1, OBJECT_LAUNCH_PAD = 2 };
enum ELiftKind : uint8_t { LIFT_NONE = 0, LIFT_SHAFT = 1, LIFT_BASE = 2 };
enum ESurfaceKind : uint8_t { SURFACE_ICE = 1, SURFACE_WATER = 2, SURFACE_SOFT = 3 };

struct SCell {
    int32_t kind = 0;         // ECellKind as it is now
    int32_t baseKind = 0;     // as loaded; kind returns to it when restoreTimer runs out
    int32_t restoreTimer = 0; // frames
    uint8_t surfaceKind = 0;
    uint8_t objectKind = 0;
    uint8_t liftKind = 0;
    uint8_t reserved = 0;
    uint8_t diggable = 0;  // the cell below may be dug from here
    uint8_t dropCell = 0;  // Pimbo falls here
    int32_t holeDepth = 0; // 0 none, 1..99 being dug, 100 full
    bool enemyInHole = false;
    SEnemy* trappedEnemy = nullptr;
    int32_t col = 0;
    int32_t row = 0;
    bool hasItem = false;
    SThing* item = nullptr;
    int32_t itemFrame = 0;
    bool isBomb = false;
    bool isMine = false;
    bool mineArmed = false;
    int32_t fuse = 0;
};
