// The first attached joystick: two axes and two buttons.
#pragma once

// Axis values run from 0 to 65535 with the centre near 32768.
struct SJoystickState {
    int x = 32768;
    int y = 32768;
    bool button1 = false;
    bool button2 = false;
};

// Opens the first joystick that can be opened; false when there is none.
bool PlatformJoystickOpen();
// Reads the joystick. False while it cannot be read: unplugged, or the game
// window does not have the input focus (the stick belongs to the window).
bool PlatformJoystickRead(SJoystickState& state);
