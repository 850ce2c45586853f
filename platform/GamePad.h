// Game pads through SDL's game controller interface and its built-in mapping
// database: common pads work without setup, and may come and go while the
// game runs. A device the database does not know stays a plain joystick.
#pragma once

#include <cstdint>

// What a pad's controls mean, whatever the pad.
enum EPadAction : uint8_t {
    PAD_LEFT, // D-pad or left stick
    PAD_RIGHT,
    PAD_UP,
    PAD_DOWN,
    PAD_SOUTH, // A on most pads
    PAD_EAST,  // B
    PAD_WEST,  // X
    PAD_NORTH, // Y
    PAD_LEFT_SHOULDER,
    PAD_RIGHT_SHOULDER,
    PAD_START,
    PAD_ACTION_COUNT,
};

union SDL_Event;

// Turns one SDL event into pad changes, queued for PlatformTakePadChange;
// answers true when the event was a pad's (opened, closed or used).
bool PlatformPadEvent(const SDL_Event& event);
// The next queued change: an action pressed (down) or let go; false when
// none is waiting.
bool PlatformTakePadChange(EPadAction& action, bool& down);
// Pads open now.
int PlatformPadCount();
// True for a joystick the mapping database knows: it is read as a pad.
bool PlatformJoystickIsPad(int deviceIndex);
