// The joystick through SDL's joystick interface.
#include "platform/Joystick.h"

#include "platform/GamePad.h"
#include "platform/Window.h"

#include <SDL2/SDL.h>

namespace {
SDL_Joystick* g_joystick = nullptr;
}

bool PlatformJoystickOpen() {
    SDL_JoystickUpdate();
    // Pads the mapping database knows are read as pads (platform/GamePad).
    for (int i = 0; i < SDL_NumJoysticks() && !g_joystick; ++i)
        if (!PlatformJoystickIsPad(i)) g_joystick = SDL_JoystickOpen(i);
    return g_joystick != nullptr;
}

bool PlatformJoystickRead(SJoystickState& state) {
    if (!g_joystick || !PlatformWindowHasFocus()) return false;
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(g_joystick)) return false;
    // SDL reports -32768 .. 32767; the game compares against 0 .. 65535.
    state.x = SDL_JoystickGetAxis(g_joystick, 0) + 32768;
    state.y = SDL_JoystickGetAxis(g_joystick, 1) + 32768;
    state.button1 = SDL_JoystickGetButton(g_joystick, 0) != 0;
    state.button2 = SDL_JoystickGetButton(g_joystick, 1) != 0;
    return true;
}
