// The sounds of a level's play, handed to the installed player.
#include "core/LevelSounds.h"

namespace {
CLevelSoundPlayer* g_player = nullptr;
} // namespace

void InstallLevelSoundPlayer(CLevelSoundPlayer* player) {
    g_player = player;
}

void PlayLevelSound(ELevelSound sound, int32_t x, int32_t y) {
    if (g_player && sound != LS_NONE) g_player->PlayLevelSound(sound, x, y);
}

void StopLevelMusic() {
    if (g_player) g_player->StopAllMusic();
}

void StartLevelMusic(int32_t world) {
    if (g_player) g_player->StartWorldMusic(world);
}
