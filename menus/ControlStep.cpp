// The control step.
#include "menus/ControlStep.h"

#include "app/Game.h"
#include "engine/Controls.h"
#include "platform/KeyCodes.h"

CControlStep g_controlStep;

void CControlStep::Step() {
    // Escape, in every state, goes back to the main menu.
    if (g_controls.WasReleased(vk::Escape)) g_game.InstallStates({GS_MENU, GS_MENU_FADE_OUT, GS_START_GAME});
    g_controls.UpdateReleased();
}
