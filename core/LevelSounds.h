// The sounds of a level's play, named by what happens. Playing one draws
// which of its waves sounds, heard or not, so the rules play them where they
// happen and the draws stay in step; the sound layer installs the player.
#pragma once

#include <cstdint>

enum ELevelSound : int32_t {
    LS_NONE = -1,
    LS_CREATE_MAGIC_LADDER,
    LS_HAMMER_BIG,
    LS_HAMMER_MEDIUM,
    LS_HAMMER_SMALL,
    LS_MATTOCK,
    LS_POWER_DRILL,
    LS_SHOVEL,
    LS_THROW_BALL,
    LS_LADDER_STEP_1,
    LS_LADDER_STEP_2,
    LS_WALK_STEP_1, // the current world's steps
    LS_WALK_STEP_2,
    LS_PIMBO_DROP_TO_HOLE,
    LS_DROP_BOMB,
    LS_DROP_MINE,
    LS_DROP_BLAST,
    LS_BOMB_BLAST,
    LS_MINE_BLAST,
    LS_THUNDER,
    LS_ENEMY_KILL, // the current world's enemy sounds
    LS_ENEMY_BASEBALL,
    LS_COLLIDE_BASEBALL,
    LS_COLLIDE_THING,
    LS_COLLIDE_ROCK,
    LS_WATER_SPLASH,
    LS_COUNT,
};

class CLevelSoundPlayer {
public:
    virtual void PlayLevelSound(ELevelSound sound, int32_t x, int32_t y) = 0;
    // Before a level is read: no music at all.
    virtual void StopAllMusic() = 0;
    // A level's world number is known: its sound set and its music.
    virtual void StartWorldMusic(int32_t world) = 0;

protected:
    ~CLevelSoundPlayer() = default;
};

// The level's sounds go to `player` from now on; until one is installed
// they make no sound and draw nothing.
void InstallLevelSoundPlayer(CLevelSoundPlayer* player);
// Plays the sound at pixel position (x, y); LS_NONE plays nothing.
void PlayLevelSound(ELevelSound sound, int32_t x, int32_t y);
void StopLevelMusic();
void StartLevelMusic(int32_t world);
