// The game's sound events, bound by name at start-up, with the per-world
// variants and the music rules.
#pragma once

#include "core/LevelSounds.h"
#include "sound/SoundEventMgr.h"

#include <cstdint>

class CGameSounds final : public CLevelSoundPlayer {
public:
    static constexpr int kWorlds = 10;
    static constexpr int kPickUps = 25;

    CGameSounds();

    // Binds every slot by name; missing names bind the silent default event.
    void Init();
    // Points the current-world slots at a world's events; 0 for a number outside 0..9.
    void SelectWorld(int32_t world);

    // Plays one of the event's waves at pixel position (x, y); answers false
    // only when a wave failed to start.
    // Draws which of the event's waves plays; -1 for none (no event, no wave).
    int ChooseWave(const CSoundEvent* event) const;
    bool Play(CSoundEvent* event, float x, float y, float z, uint8_t loop);
    bool PlayAt(CSoundEvent* event, int32_t x, int32_t y) {
        return Play(event, static_cast<float>(x), static_cast<float>(y), 0.0f, 0);
    }
    bool PlayCentred(CSoundEvent* event) { return Play(event, 0.0f, 0.0f, 0.0f, 0); }
    // Stops the voice of the event's first wave.
    void Stop(CSoundEvent* event);
    void SetVoiceClass(CSoundEvent* event, int32_t voiceClass);

    // The options' music and sound-effect switches (8-bit flags, non-zero =
    // on), read where they live. Both are on until connected.
    void ConnectSwitches(const uint8_t* music, const uint8_t* sound);
    bool MusicOn() const { return *musicSwitch_ != 0; }
    bool SoundOn() const { return *soundSwitch_ != 0; }

    // The music rules of the game's callers.
    // Start-up: the menu music, if music is on.
    void StartMenuMusic();
    // Back to the main menu (after a game, or on Escape): the level music
    // stops and the menu music starts unless it already plays.
    void BackToMenuMusic();
    // Before a level is read: no music at all.
    void StopAllMusic() override;
    // A level's world number is known: its sound set and its music.
    void StartWorldMusic(int32_t world) override;
    // A sound of the level's play, by what happened; its event as the
    // current world has it.
    void PlayLevelSound(ELevelSound sound, int32_t x, int32_t y) override;
    CSoundEvent* EventOf(ELevelSound sound) const;
    // The options screen switched music over: all music stops, the menu
    // music starts again from its beginning if music is now on.
    void MusicSwitched();

    CSoundEvent* createMagicLadder;
    CSoundEvent* hammerBig;
    CSoundEvent* hammerMedium;
    CSoundEvent* hammerSmall;
    CSoundEvent* mattock;
    CSoundEvent* powerDrill;
    CSoundEvent* shovel;
    CSoundEvent* throwBall;
    CSoundEvent* ladderStep1;
    CSoundEvent* ladderStep2;
    // The current world's steps.
    CSoundEvent* walkStep1;
    CSoundEvent* walkStep2;
    CSoundEvent* walkStep1ByWorld[kWorlds];
    CSoundEvent* walkStep2ByWorld[kWorlds];
    CSoundEvent* waterStep1;
    CSoundEvent* waterStep2;
    CSoundEvent* pimboDropToHole;
    CSoundEvent* dropBomb;
    CSoundEvent* dropMine;
    CSoundEvent* dropBlast;
    CSoundEvent* bombBlast;
    CSoundEvent* mineBlast;
    CSoundEvent* thunder;
    // In the order of soundnames::kPickUps.
    CSoundEvent* pickUps[kPickUps];
    CSoundEvent* enemyDropToHoleByWorld[kWorlds];
    CSoundEvent* enemyKillByWorld[kWorlds];
    CSoundEvent* enemyBaseballByWorld[kWorlds];
    // The current world's enemy sounds.
    CSoundEvent* enemyDropToHole;
    CSoundEvent* enemyKill;
    CSoundEvent* enemyBaseball;
    CSoundEvent* collideBaseball;
    CSoundEvent* collideThing;
    CSoundEvent* collideRock;
    CSoundEvent* waterSplash;
    CSoundEvent* worldMusic[kWorlds];
    CSoundEvent* menuClick;
    CSoundEvent* menuMusic;

private:
    void StopWorldMusic();

    static constexpr uint8_t kOn = 1;
    const uint8_t* musicSwitch_ = &kOn;
    const uint8_t* soundSwitch_ = &kOn;
};

extern CGameSounds g_gameSounds;
