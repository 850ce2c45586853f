// The control step: once a frame, before the game state runs, keys become
// Pimbo's moves, the developer's shortcuts and the way back to the menu.
#include "menus/ControlStep.h"

#include "core/Log.h"
#include "core/Random.h"
#include "engine/Controls.h"
#include "menus/MainMenu.h"
#include "menus/Options.h"
#include "platform/KeyCodes.h"
#include "runtime/ThingMgr.h"
#include "sound/GameSounds.h"
#include "world/World.h"

#include <algorithm>

CControlStep g_controlStep;

namespace {

bool Held(uint8_t key) {
    return g_controls.keyDown[key] != 0;
}

void PlayerKeys() {
    const uint8_t* keys = g_options.keys;
    const uint8_t dig = keys[KEY_DIG];
    CPimbo& pimbo = g_world.pimbo;
    pimbo.Controls(Held(keys[KEY_RIGHT]), Held(keys[KEY_LEFT]), Held(keys[KEY_UP]),
                   Held(keys[KEY_DOWN]), Held(dig), g_controls.keyPrevious[dig] != 0);
}

// The weapons fire when their key is let go.
void ActionKeys() {
    const uint8_t* keys = g_options.keys;
    CPimbo& pimbo = g_world.pimbo;
    if (g_controls.WasReleased(keys[KEY_DROP_BOMB])) pimbo.DropBomb();
    if (g_controls.WasReleased(keys[KEY_USE_BLAST])) pimbo.UseBlast();
    if (g_controls.WasReleased(keys[KEY_DROP_MINE])) pimbo.DropMine();
    if (g_controls.WasReleased(keys[KEY_MAGIC_LADDER])) pimbo.MagicLadder();
    if (g_controls.WasReleased(keys[KEY_THROW_BALL])) pimbo.ThrowBall();
}

// Things rain from Pimbo's place mirrored through the middle of the play area.
void ShowerOfThings() {
    const CPimbo& pimbo = g_world.pimbo;
    const int count = Roll(8) + 2;
    for (int i = 0; i < count; ++i) {
        const int vx = Roll(8) - 4;
        const int vy = Roll(8) - 4;
        const int inUse = g_things.Count();
        g_world.looseThings.Spawn(640 - pimbo.x, 416 - pimbo.y, vx, vy,
                                  g_things.At(std::min(Roll(inUse), inUse - 1)));
    }
}

void DebugKeys() {
    const bool ctrlShift = Held(vk::Control) && Held(vk::Shift);
    if (ctrlShift && Held('G')) g_world.pimbo.protection += 20;
    if (ctrlShift && g_controls.WasReleased('B')) g_controlStep.toggleDebugOverlay = true;
    ActionKeys();
    if (!ctrlShift) return;
    if (g_controls.WasReleased('T')) ShowerOfThings();
    if (g_controls.WasReleased(vk::Tab)) {
        const CStr next = g_world.header.NextLevelName();
        g_log.WriteStr(loglevel::Loaded, "Wanna Load NextLevel=" + next);
        g_world.LoadLevel(("levels\\" + next).c_str());
    }
    CEnemyList& enemies = g_world.enemies;
    if (g_controls.WasReleased('L'))
        for (int i = 0; i < enemies.count; ++i)
            if (enemies.enemies[i].active)
                g_log.Write(loglevel::Info, "op=%d", enemies.enemies[i].operation);
    if (g_controls.WasReleased('K'))
        for (int i = 0; i < enemies.count; ++i) enemies.enemies[i].active = 0;
}

} // namespace

void CControlStep::Step() {
    if (playState) {
        PlayerKeys();
        DebugKeys();
        // Giving up a level beyond repair costs a life, as being caught does.
        if (g_controls.WasReleased(vk::Back)) g_world.pimbo.GiveUp();
    }
    if (pauseAllowed && g_controls.WasReleased('P')) togglePause = true;
    if (playState && g_controls.WasReleased('H') && !g_options.IsPlayerKey('H')) showCard = true;
    if (g_controls.WasReleased(vk::Escape) && !g_options.TakesEscape()) {
        request = MENU_REQUEST_MAIN_MENU;
        g_mainMenu.openScreen = SCREEN_BUTTONS;
        g_gameSounds.BackToMenuMusic();
        g_options.Save();
    }
    g_controls.UpdateReleased();
}
