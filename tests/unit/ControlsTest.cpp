// The key-state table: released keys, the joystick's keys, key names.
#include "engine/Controls.h"
#include "engine/Input.h"
#include "platform/Joystick.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// keyDown of one key at successive frame boundaries, and the frames whose
// control step must see it released.
struct SReleaseCase {
    const char* what;
    std::vector<int> down;
    // One entry for each entry of down, since the test walks both with the same index.
    std::vector<int> released;
};

} // namespace

TEST(Controls, ReleasedKeysShowForExactlyOneFrame) {
    const SReleaseCase cases[] = {
        {"tap over one frame", {1, 0, 0}, {0, 1, 0}},
        {"held for several frames", {1, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 1, 0}},
        {"down and up between two frames never shows", {0, 0, 0}, {0, 0, 0}},
        {"two taps", {1, 0, 1, 0}, {0, 1, 0, 1}},
    };
    for (const SReleaseCase& c : cases) {
        // A new table for each case, so no key is left down from the one before.
        CControls controls;
        for (size_t frame = 0; frame < c.down.size(); ++frame) {
            controls.keyDown[vk::Return] = static_cast<uint8_t>(c.down[frame]);
            // WasReleased is asked before UpdateReleased, while the table still remembers the last
            // frame. A key counts as released when it was down then and is up now, so 1, 0, 0
            // gives 0, 1, 0.
            EXPECT_EQ(controls.WasReleased(vk::Return), c.released[frame] == 1)
                << c.what << ", frame " << frame;
            controls.UpdateReleased();
            EXPECT_EQ(controls.keyReleased[vk::Return], c.released[frame])
                << c.what << ", frame " << frame;
            // Only one key is ever used here, so the flag for any key must agree with that key's
            // own.
            EXPECT_EQ(controls.anyKeyReleased, c.released[frame] == 1)
                << c.what << ", frame " << frame;
        }
    }
}

// The code is 190, above 127, so it would turn negative as an index if it passed through a signed
// char.
TEST(Controls, HighKeyCodesWorkLikeAnyOther) {
    CControls controls;
    controls.keyDown[vk::OemPeriod] = 1;
    controls.UpdateReleased();
    controls.keyDown[vk::OemPeriod] = 0;
    controls.UpdateReleased();
    EXPECT_EQ(controls.keyReleased[0xBE], 1);
}

TEST(Joystick, ThresholdsSitAtTheQuarterPoints) {
    // An axis runs from 0 to 65535 with its centre at 32768. A direction counts only strictly
    // below 16384 or above 49152, and y grows downward, so 16383 is up.
    const struct {
        int x, y;
        bool left, right, up, down;
    } cases[] = {
        {32768, 32768, false, false, false, false},
        {49152, 49152, false, false, false, false}, // exactly 49152 is still centred
        {49153, 16383, false, true, true, false},
        {16384, 16384, false, false, false, false},
        {16383, 65535, true, false, false, true},
        {0, 0, true, false, true, false},
    };
    for (const auto& c : cases) {
        uint8_t keys[256] = {};
        keys[vk::Left] = 1; // the stick overwrites the keyboard
        // The left key set above must go up again in every row where the stick is not to the left,
        // the centred one included.
        SJoystickState state;
        state.x = c.x;
        state.y = c.y;
        state.button1 = true;
        ApplyJoystick(state, keys);
        EXPECT_EQ(keys[vk::Left] == 1, c.left) << c.x << "," << c.y;
        EXPECT_EQ(keys[vk::Right] == 1, c.right) << c.x << "," << c.y;
        EXPECT_EQ(keys[vk::Up] == 1, c.up) << c.x << "," << c.y;
        EXPECT_EQ(keys[vk::Down] == 1, c.down) << c.x << "," << c.y;
        // The first button presses Space and leaves Shift alone.
        EXPECT_EQ(keys[vk::Space], 1);
        EXPECT_EQ(keys[vk::Shift], 0);
    }
}

TEST(KeyNames, NamesAndCodesRoundTrip) {
    const struct {
        const char* name;
        int code;
    } cases[] = {{"LEFT", 0x25},       {"right", 0x27},  {"UP", 0x26},     {"DOWN", 0x28},
                 {"SPACE", 0x20},      {"RETURN", 0x0D}, {"ESCAPE", 0x1B}, {"SHIFT", 0x10},
                 {"CONTROL", 0x11},    {"TAB", 0x09},    {"F1", 0x70},     {"F12", 0x7B},
                 {"A", 0x41},          {"z", 0x5A},      {"0", 0x30},      {"9", 0x39},
                 {"OEM_PERIOD", 0xBE}, {"NUMPAD5", 0x65}};
    for (const auto& c : cases) {
        EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
        // Compared by code rather than by text, since the name given back may differ in case from
        // the one looked up.
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(static_cast<uint8_t>(c.code))), c.code) << c.name;
    }
    // Near misses: F0 and F13 lie just outside the function keys, and longer words that start with
    // a valid name must not match it.
    for (const char* bad : {"", "F0", "F13", "LEFTY", "AB"})
        EXPECT_EQ(KeyCodeFromName(bad), -1) << bad;
    // A code without a name is given as its decimal number.
    EXPECT_EQ(KeyCodeName(0xFF), "255");
}
