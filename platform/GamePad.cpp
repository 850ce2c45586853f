// Game pads on SDL's game controller interface.
#include "platform/GamePad.h"

#include <SDL2/SDL.h>

namespace {

// Turns SDL controller events into a queue of pressed and released actions that the caller empties
// one at a time. PlatformPadEvent finds the open pad by its instance id, maps a button or a left
// stick axis to an EPadAction and queues the change; PlatformTakePadChange hands the changes out
// in order of arrival. A queued change does not say which pad it came from, so several pads act as
// one. No lock guards the globals, so both calls belong on one thread.
constexpr int kMaxPads = 4;
// The stick counts as pushed past half way, and as back only under a
// quarter, so that a stick resting near the line does not chatter.
constexpr int kPushed = 16384, kReleased = 8192;

// A slot is free while controller is null; id counts only while it is set.
struct SPad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    // Indexed directly by EPadAction, so PAD_LEFT to PAD_DOWN must keep the values 0 to 3.
    bool stick[4] = {}; // left, right, up, down from the stick
};

SPad g_pads[kMaxPads];

struct SChange {
    EPadAction action;
    bool down;
};
constexpr int kQueueSize = 64;
SChange g_queue[kQueueSize];
// A ring: with start 62 and count 3 the changes sit in slots 62, 63 and 0.
int g_queueStart = 0, g_queueCount = 0;

void Queue(EPadAction action, bool down) {
    if (g_queueCount == kQueueSize) return; // a flood of changes: the oldest win
    g_queue[(g_queueStart + g_queueCount) % kQueueSize] = {action, down};
    ++g_queueCount;
}

SPad* PadOf(SDL_JoystickID id) {
    for (SPad& pad : g_pads)
        if (pad.controller && pad.id == id) return &pad;
    return nullptr;
}

// Answers -1 for a button without an action. Test for it before the cast: in the uint8_t enum it
// would become 255.
int ActionOf(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PAD_RIGHT;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PAD_DOWN;
    case SDL_CONTROLLER_BUTTON_A:
        return PAD_SOUTH;
    case SDL_CONTROLLER_BUTTON_B:
        return PAD_EAST;
    case SDL_CONTROLLER_BUTTON_X:
        return PAD_WEST;
    case SDL_CONTROLLER_BUTTON_Y:
        return PAD_NORTH;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PAD_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PAD_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_START:
        return PAD_START;
    default:
        return -1;
    }
}

void StickAxis(SPad& pad, int value, int negative, int positive) {
    const bool wasNegative = pad.stick[negative], wasPositive = pad.stick[positive];
    // Going left, -20000 pushes, -10000 then still holds, and -8192 lets go; coming from rest,
    // -10000 does nothing.
    const bool isNegative = value <= -kPushed || (wasNegative && value < -kReleased);
    const bool isPositive = value >= kPushed || (wasPositive && value > kReleased);
    // Only a change of state is queued, not every movement. The negative side goes first, so a
    // swing from right to left queues the left press before the right release.
    if (wasNegative != isNegative) Queue(static_cast<EPadAction>(negative), isNegative);
    if (wasPositive != isPositive) Queue(static_cast<EPadAction>(positive), isPositive);
    pad.stick[negative] = isNegative;
    pad.stick[positive] = isPositive;
}

void Open(int deviceIndex) {
    // The device index shifts as devices come and go. Later events carry the instance id instead,
    // so that is what the slot keeps.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A device announced twice must not take a second slot.
    if (PadOf(id)) return;
    for (SPad& pad : g_pads) {
        if (pad.controller) continue;
        // When opening fails, controller stays null and the slot remains free. With all slots
        // taken, a further pad is ignored.
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        if (pad.controller) pad.id = id;
        return;
    }
}

// Releases are queued for every action, held or not, so the reader must accept a release without a
// press.
void Close(SDL_JoystickID id) {
    SPad* pad = PadOf(id);
    if (!pad) return;
    // Whatever the pad held is let go: a pulled plug must not leave Pimbo walking.
    for (int a = 0; a < PAD_ACTION_COUNT; ++a) Queue(static_cast<EPadAction>(a), false);
    SDL_GameControllerClose(pad->controller);
    *pad = SPad{};
}

} // namespace

bool PlatformPadEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Open(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int action = ActionOf(event.cbutton.button);
        if (action >= 0 && PadOf(event.cbutton.which))
            Queue(static_cast<EPadAction>(action), event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        SPad* pad = PadOf(event.caxis.which);
        if (!pad) return true;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            StickAxis(*pad, event.caxis.value, PAD_LEFT, PAD_RIGHT);
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            StickAxis(*pad, event.caxis.value, PAD_UP, PAD_DOWN);
        return true;
    }
    default:
        return false;
    }
}

bool PlatformTakePadChange(EPadAction& action, bool& down) {
    if (g_queueCount == 0) return false;
    action = g_queue[g_queueStart].action;
    down = g_queue[g_queueStart].down;
    g_queueStart = (g_queueStart + 1) % kQueueSize;
    --g_queueCount;
    return true;
}

int PlatformPadCount() {
    int count = 0;
    for (const SPad& pad : g_pads) count += pad.controller ? 1 : 0;
    return count;
}

bool PlatformJoystickIsPad(int deviceIndex) {
    return SDL_IsGameController(deviceIndex) == SDL_TRUE;
}
