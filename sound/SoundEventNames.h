// The sound events the game binds at start-up, in binding order (the log
// names missing events in this order). The data check holds the built sound
// table against the same lists, so a name lives here only.
#pragma once

namespace soundnames {

// Pimbo's tools and steps, the charges and the thunder.
inline constexpr const char* kFirst[] = {
    "PimboCreateMagicLadder",
    "PimboHammerBig",
    "PimboHammerMedium",
    "PimboHammerSmall",
    "PimboMattock",
    "PimboPowerDrill",
    "PimboShowel",
    "PimboThrowBall",
    "PimboWalkLaderStep1",
    "PimboWalkLaderStep2",
    "PimboWalkWaterStep1",
    "PimboWalkWaterStep2",
    "PimboDropToHole",
    "PimboDropBomb",
    "PimboDropMine",
    "PimboDropBlast",
    "BombBlast",
    "MineBlast",
    "Thunder",
};

// One per pick-up slot, in the slots' order.
inline constexpr const char* kPickUps[] = {
    "GetPowerALetter",    "GetPowerDrill",         "GetPowerELetter",
    "GetPowerHammerBig",  "GetPowerHammerMedium",  "GetPowerHammerSmall",
    "GetPowerMagicRing",  "GetPowerMagicWand",     "GetPowerMattock",
    "GetPowerMine",       "GetPowerPotionCrystal", "GetPowerPotionFreeze",
    "GetPowerPotionRain", "GetPowerPotionRainbow", "GetPowerPotionThunder",
    "GetPowerRLetter",    "GetPowerShowel",        "GetPowerTLetter",
    "GetPowerToolbox",    "GetPowerUpAlarmClock",  "GetPowerUpBaseball",
    "GetPowerUpBlast",    "GetPowerUpBomb",        "GetPowerXLetter",
    "GetSimpleBonus",
};

// The enemies' events of world 0, which every world falls back on.
inline constexpr const char* kEnemies[] = {"EnemyDropToHole", "EnemyKill"};

// For each world 0 .. 9 in turn, these with the world's number for %d.
inline constexpr const char* kPerWorld[] = {
    "EnemyW%dBaseball",  "EnemyW%dDropToHole", "EnemyW%dKill",
    "PimboWalkW%dStep1", "PimboWalkW%dStep2",  "World%dMusic",
};
inline constexpr int kWorlds = 10;

// Collisions, water and the menu.
inline constexpr const char* kLast[] = {
    "CollideBaseball", "CollideThing", "CollideRock", "WaterSplash", "MenuClick", "MenuMusic",
};

} // namespace soundnames
