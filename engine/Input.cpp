// The joystick.
#include "engine/Input.h"

#include "core/Log.h"
#include "engine/Controls.h"
#include "platform/Joystick.h"
#include "platform/KeyCodes.h"

// Turns joystick readings into entries of the shared key table, so code that reads keys needs no
// joystick case. Poll does nothing unless Init found a stick.
CInput g_input;

bool CInput::Init() {
    joystickPresent_ = PlatformJoystickOpen();
    if (!joystickPresent_) g_log.Write(loglevel::Info, "Joystick not found.");
    return true;
}

void CInput::Poll(bool inPlay) {
    if (!joystickPresent_) return;
    SJoystickState state;
    if (!PlatformJoystickRead(state)) return;
    if (inPlay) ApplyJoystick(state, g_controls.keyDown);
}

void ApplyJoystick(const SJoystickState& state, uint8_t keys[256]) {
    // The comparison is strict: 49152 still counts as centred, 49153 presses Right. A centred axis
    // writes 0, replacing whatever the table held for that key.
    keys[vk::Right] = state.x > 49152 ? 1 : 0;
    keys[vk::Left] = state.x < 16384 ? 1 : 0;
    keys[vk::Down] = state.y > 49152 ? 1 : 0;
    keys[vk::Up] = state.y < 16384 ? 1 : 0;
    keys[vk::Space] = state.button1 ? 1 : 0;
    keys[vk::Shift] = state.button2 ? 1 : 0;
}
