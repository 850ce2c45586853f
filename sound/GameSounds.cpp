// The game's sound events.
#include "sound/GameSounds.h"

#include "core/Random.h"
#include "sound/SoundDevice.h"

#include <cstdio>
#include <initializer_list>

CGameSounds g_gameSounds;

const char* const CGameSounds::kPickUpNames[kPickUps] = {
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

namespace {

CSoundEvent* Find(const char* name) {
    return &g_soundEventMgr.Find(name);
}

// An event name with the world number in it.
CSoundEvent* FindForWorld(const char* format, int world) {
    char name[64];
    std::snprintf(name, sizeof name, format, world);
    return Find(name);
}

} // namespace

CGameSounds::CGameSounds() {
    // Until Init every slot is the silent default event.
    CSoundEvent* const silent = &g_soundEventMgr.events[0];
    for (CSoundEvent** slot :
         {&createMagicLadder, &hammerBig,       &hammerMedium, &hammerSmall,   &mattock,
          &powerDrill,        &shovel,          &throwBall,    &ladderStep1,   &ladderStep2,
          &walkStep1,         &walkStep2,       &waterStep1,   &waterStep2,    &pimboDropToHole,
          &dropBomb,          &dropMine,        &dropBlast,    &bombBlast,     &mineBlast,
          &thunder,           &enemyDropToHole, &enemyKill,    &enemyBaseball, &collideBaseball,
          &collideThing,      &collideRock,     &waterSplash,  &menuClick,     &menuMusic})
        *slot = silent;
    for (CSoundEvent*& slot : pickUps) slot = silent;
    for (int w = 0; w < kWorlds; ++w) {
        walkStep1ByWorld[w] = walkStep2ByWorld[w] = silent;
        enemyDropToHoleByWorld[w] = enemyKillByWorld[w] = enemyBaseballByWorld[w] = silent;
        worldMusic[w] = silent;
    }
}

void CGameSounds::Init() {
    // The look-ups run in this order, so the log names missing events in it.
    createMagicLadder = Find("PimboCreateMagicLadder");
    hammerBig = Find("PimboHammerBig");
    hammerMedium = Find("PimboHammerMedium");
    hammerSmall = Find("PimboHammerSmall");
    mattock = Find("PimboMattock");
    powerDrill = Find("PimboPowerDrill");
    shovel = Find("PimboShowel");
    throwBall = Find("PimboThrowBall");
    ladderStep1 = Find("PimboWalkLaderStep1");
    ladderStep2 = Find("PimboWalkLaderStep2");
    waterStep1 = Find("PimboWalkWaterStep1");
    waterStep2 = Find("PimboWalkWaterStep2");
    pimboDropToHole = Find("PimboDropToHole");
    dropBomb = Find("PimboDropBomb");
    dropMine = Find("PimboDropMine");
    dropBlast = Find("PimboDropBlast");
    bombBlast = Find("BombBlast");
    mineBlast = Find("MineBlast");
    thunder = Find("Thunder");
    for (int i = 0; i < kPickUps; ++i) pickUps[i] = Find(kPickUpNames[i]);
    enemyDropToHole = Find("EnemyDropToHole");
    enemyKill = Find("EnemyKill");
    for (int w = 0; w < kWorlds; ++w) {
        enemyBaseballByWorld[w] = FindForWorld("EnemyW%dBaseball", w);
        enemyDropToHoleByWorld[w] = FindForWorld("EnemyW%dDropToHole", w);
        enemyKillByWorld[w] = FindForWorld("EnemyW%dKill", w);
        walkStep1ByWorld[w] = FindForWorld("PimboWalkW%dStep1", w);
        walkStep2ByWorld[w] = FindForWorld("PimboWalkW%dStep2", w);
        worldMusic[w] = FindForWorld("World%dMusic", w);
        SetVoiceClass(worldMusic[w], 1);
    }
    SelectWorld(0);
    collideBaseball = Find("CollideBaseball");
    collideThing = Find("CollideThing");
    collideRock = Find("CollideRock");
    waterSplash = Find("WaterSplash");
    menuClick = Find("MenuClick");
    menuMusic = Find("MenuMusic");
    SetVoiceClass(menuMusic, 1);
}

void CGameSounds::SelectWorld(int32_t world) {
    const int w = world >= 0 && world < kWorlds ? world : 0;
    enemyBaseball = enemyBaseballByWorld[w];
    enemyDropToHole = enemyDropToHoleByWorld[w];
    enemyKill = enemyKillByWorld[w];
    walkStep1 = walkStep1ByWorld[w];
    walkStep2 = walkStep2ByWorld[w];
}

bool CGameSounds::Play(CSoundEvent* event, float x, float y, float z, uint8_t loop) {
    // Only effects obey the sound switch; the music's callers test the music switch.
    if (!event || (!SoundOn() && !loop)) return true;
    if (event->waveCount == 0) return true;
    event->started = 1;
    int i = Roll(event->waveCount);
    // The one draw in 32,768 that lands past the last wave of a full event.
    if (i >= CSoundEvent::kWaveSlots) i = CSoundEvent::kWaveSlots - 1;
    return g_soundDevice.PlayWave(*event->waves[i], x, y, z, loop);
}

void CGameSounds::Stop(CSoundEvent* event) {
    if (!event) return;
    event->started = 0;
    g_soundDevice.StopWave(*event->waves[0]);
}

void CGameSounds::SetVoiceClass(CSoundEvent* event, int32_t voiceClass) {
    for (int i = 0; i < event->waveCount; ++i) event->waves[i]->voiceClass = voiceClass;
}

void CGameSounds::ConnectSwitches(const uint8_t* music, const uint8_t* sound) {
    musicSwitch_ = music ? music : &kOn;
    soundSwitch_ = sound ? sound : &kOn;
}

void CGameSounds::StartMenuMusic() {
    if (MusicOn()) Play(menuMusic, 0.0f, 0.0f, 0.0f, 1);
}

void CGameSounds::BackToMenuMusic() {
    StopWorldMusic();
    if (!menuMusic->started) StartMenuMusic();
}

void CGameSounds::StopWorldMusic() {
    for (CSoundEvent* music : worldMusic) Stop(music);
}

void CGameSounds::StopAllMusic() {
    Stop(menuMusic);
    StopWorldMusic();
}

void CGameSounds::StartWorldMusic(int32_t world) {
    SelectWorld(world);
    if (world >= 0 && world < kWorlds && MusicOn()) Play(worldMusic[world], 0.0f, 0.0f, 0.0f, 1);
}

void CGameSounds::MusicSwitched() {
    StopAllMusic();
    StartMenuMusic();
}
