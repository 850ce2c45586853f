// Tests start where a fresh program would: whatever the test before left in
// a global (an animation library, a menu's pointers into it, a state list,
// a pending request) is gone.
#include "support/GameGlobals.h"

#include "app/Demo.h"
#include "app/Game.h"
#include "app/PauseScreen.h"
#include "core/Anim.h"
#include "core/Random.h"
#include "core/UserFolder.h"
#include "enemies/EnemyMgr.h"
#include "enemies/EnemyPopulation.h"
#include "engine/AviPlayer.h"
#include "engine/Controls.h"
#include "engine/Font.h"
#include "engine/Input.h"
#include "engine/Texture.h"
#include "menus/ControlStep.h"
#include "menus/MainMenu.h"
#include "menus/MenuLevels.h"
#include "menus/Options.h"
#include "menus/PictureScreen.h"
#include "menus/Progress.h"
#include "menus/Records.h"
#include "menus/ScoreScreen.h"
#include "runtime/ParticleMgr.h"
#include "runtime/ThingMgr.h"
#include "runtime/Water.h"
#include "sound/GameSounds.h"
#include "sound/SoundEventMgr.h"
#include "sound/WaveMgr.h"
#include "view/Backdrop.h"
#include "world/World.h"

#include <new>

namespace {

template <typename T> void Rebuild(T& global) {
    global.~T();
    new (&global) T();
}

} // namespace

void ResetGameGlobals() {
    // Users first, then what they point into.
    Rebuild(g_game);
    Rebuild(g_controlStep);
    Rebuild(g_mainMenu);
    Rebuild(g_menuLevels);
    Rebuild(g_scoreScreen);
    Rebuild(g_endScreen);
    Rebuild(g_loseScreen);
    Rebuild(g_allLevelsScreen);
    Rebuild(g_options);
    Rebuild(g_progress);
    Rebuild(g_records);
    Rebuild(g_demo);
    Rebuild(g_pauseScreen);
    // The world hands itself to the population as it is made.
    Rebuild(g_enemyPopulation);
    Rebuild(g_world);
    Rebuild(g_backdrop);
    Rebuild(g_water);
    g_particles.Clear();
    Rebuild(g_particles);
    Rebuild(g_things);
    Rebuild(g_enemyTypes);
    Rebuild(g_gameSounds);
    g_soundEventMgr.Clear();
    Rebuild(g_soundEventMgr);
    g_waveMgr.Clear();
    Rebuild(g_waveMgr);
    g_aviPlayer.Close();
    Rebuild(g_aviPlayer);
    Rebuild(g_anims);
    g_font.Destroy();
    Rebuild(g_font);
    g_textures.Clear();
    Rebuild(g_textures);
    Rebuild(g_controls);
    Rebuild(g_input);
    Rebuild(g_userFolder);
    SeedRandom(1);
    g_frameCounter = 0;
}
