// The game's sound events.
#include "sound/GameSounds.h"

#include "core/Random.h"
#include "sound/SoundDevice.h"
#include "sound/SoundEventNames.h"

#include <cstdio>
#include <initializer_list>
#include <iterator>

// Ties the game's named sound events to fixed slots and sends plays and stops on to the sound
// device. The slots hold pointers into g_soundEventMgr's table, so the catalogue must be loaded
// before Init looks the names up, and Init must run again after another load. SelectWorld then
// copies one world's entries into the current-world slots. Looped plays count as music: their
// callers test the music switch, while Play itself tests the sound switch for the rest.
CGameSounds g_gameSounds;

namespace {

// Never null: an unknown name gives the table's entry 0.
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
    // The level's rules play their sounds through this one object.
    InstallLevelSoundPlayer(this);
}

void CGameSounds::Init() {
    // The look-ups run in the lists' order, so the log names missing events in it.
    CSoundEvent** const first[] = {
        &createMagicLadder, &hammerBig,  &hammerMedium,    &hammerSmall, &mattock,
        &powerDrill,        &shovel,     &throwBall,       &ladderStep1, &ladderStep2,
        &waterStep1,        &waterStep2, &pimboDropToHole, &dropBomb,    &dropMine,
        &dropBlast,         &bombBlast,  &mineBlast,       &thunder,
    };
    static_assert(std::size(first) == std::size(soundnames::kFirst));
    // Slots and names are paired by position alone. The assertion checks only that the counts
    // agree, so both lists must be reordered together.
    for (size_t i = 0; i < std::size(first); ++i) *first[i] = Find(soundnames::kFirst[i]);
    static_assert(std::size(soundnames::kPickUps) == kPickUps);
    for (int i = 0; i < kPickUps; ++i) pickUps[i] = Find(soundnames::kPickUps[i]);
    enemyDropToHole = Find(soundnames::kEnemies[0]);
    enemyKill = Find(soundnames::kEnemies[1]);
    static_assert(soundnames::kWorlds == kWorlds);
    for (int w = 0; w < kWorlds; ++w) {
        CSoundEvent** const perWorld[] = {
            &enemyBaseballByWorld[w], &enemyDropToHoleByWorld[w], &enemyKillByWorld[w],
            &walkStep1ByWorld[w],     &walkStep2ByWorld[w],       &worldMusic[w],
        };
        static_assert(std::size(perWorld) == std::size(soundnames::kPerWorld));
        for (size_t i = 0; i < std::size(perWorld); ++i)
            *perWorld[i] = FindForWorld(soundnames::kPerWorld[i], w);
        // The class is stored in the waves, not in the event, so another event that uses the same
        // file gets it too.
        SetVoiceClass(worldMusic[w], 1);
    }
    // Must follow the loop above, since it copies from the per-world arrays filled there.
    SelectWorld(0);
    CSoundEvent** const last[] = {&collideBaseball, &collideThing, &collideRock,
                                  &waterSplash,     &menuClick,    &menuMusic};
    static_assert(std::size(last) == std::size(soundnames::kLast));
    for (size_t i = 0; i < std::size(last); ++i) *last[i] = Find(soundnames::kLast[i]);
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

int CGameSounds::ChooseWave(const CSoundEvent* event) const {
    return event && event->waveCount > 0 ? Roll(event->waveCount) : -1;
}

bool CGameSounds::Play(CSoundEvent* event, float x, float y, float z, uint8_t loop) {
    // The wave is drawn whether or not it is heard: a run makes the same
    // draws with the sound off as with it on, so a replay recorded with one
    // wins with the other.
    int i = ChooseWave(event);
    if (i < 0) return true;
    // Only effects obey the sound switch; the music's callers test the music switch.
    if (!SoundOn() && !loop) return true;
    event->started = 1;
    // The one draw in 32,768 that lands past the last wave of a full event.
    if (i >= CSoundEvent::kWaveSlots) i = CSoundEvent::kWaveSlots - 1;
    return g_soundDevice.PlayWave(*event->waves[i], x, y, z, loop);
}

void CGameSounds::Stop(CSoundEvent* event) {
    if (!event) return;
    event->started = 0;
    // waves[0] can be used even for an event without waves, because unused slots point to the
    // filler wave, whose source stays 0.
    g_soundDevice.StopWave(*event->waves[0]);
}

void CGameSounds::SetVoiceClass(CSoundEvent* event, int32_t voiceClass) {
    // Stops at waveCount because the slots beyond it share one filler wave with all the other
    // events.
    for (int i = 0; i < event->waveCount; ++i) event->waves[i]->voiceClass = voiceClass;
}

void CGameSounds::ConnectSwitches(const uint8_t* music, const uint8_t* sound) {
    // The addresses are kept, not the values, so a changed option counts from the next test and
    // the flags must outlive this object. Null means always on.
    musicSwitch_ = music ? music : &kOn;
    soundSwitch_ = sound ? sound : &kOn;
}

void CGameSounds::StartMenuMusic() {
    if (MusicOn())
        Play(menuMusic, 0.0f, 0.0f, 0.0f, 1);
    else
        ChooseWave(menuMusic);
}

void CGameSounds::BackToMenuMusic() {
    StopWorldMusic();
    if (!menuMusic->started) StartMenuMusic();
}

void CGameSounds::StopWorldMusic() {
    // Nothing records which world's music plays, so all ten are stopped.
    for (CSoundEvent* music : worldMusic) Stop(music);
}

void CGameSounds::StopAllMusic() {
    Stop(menuMusic);
    StopWorldMusic();
}

void CGameSounds::StartWorldMusic(int32_t world) {
    SelectWorld(world);
    if (world < 0 || world >= kWorlds) return;
    if (MusicOn())
        Play(worldMusic[world], 0.0f, 0.0f, 0.0f, 1);
    else
        ChooseWave(worldMusic[world]);
}

void CGameSounds::MusicSwitched() {
    StopAllMusic();
    StartMenuMusic();
}

CSoundEvent* CGameSounds::EventOf(ELevelSound sound) const {
    CSoundEvent* const events[LS_COUNT] = {
        createMagicLadder, hammerBig,       hammerMedium,    hammerSmall, mattock,
        powerDrill,        shovel,          throwBall,       ladderStep1, ladderStep2,
        walkStep1,         walkStep2,       pimboDropToHole, dropBomb,    dropMine,
        dropBlast,         bombBlast,       mineBlast,       thunder,     enemyKill,
        enemyBaseball,     collideBaseball, collideThing,    collideRock, waterSplash,
    };
    return sound >= 0 && sound < LS_COUNT ? events[sound] : nullptr;
}

void CGameSounds::PlayLevelSound(ELevelSound sound, int32_t x, int32_t y) {
    if (CSoundEvent* event = EventOf(sound)) PlayAt(event, x, y);
}
