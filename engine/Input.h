// The joystick, read into the key table as the arrow, space and shift keys.
#pragma once

#include <cstdint>

struct SJoystickState;

class CInput {
public:
    // Opens the first joystick; "Joystick not found." when there is none.
    bool Init();
    // Writes the stick into the key table only while the game is in play.
    void Poll(bool inPlay);
    bool JoystickPresent() const { return joystickPresent_; }
    // Turns the joystick off: replays drive the keys alone.
    void Disable() { joystickPresent_ = false; }

private:
    bool joystickPresent_ = false;
};

extern CInput g_input;

// Writes a stick reading into the arrow, space and shift entries: the
// thresholds sit at the quarter points of the 0 .. 65535 axis range.
void ApplyJoystick(const SJoystickState& state, uint8_t keyDown[256]);
