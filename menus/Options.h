// The player's settings: music, sound, joystick sensitivity and the ten player keys, kept in
// "Options.cfg".
#pragma once

#include <cstdint>

class CAnim;

enum EPlayerKey {
    KEY_DIG,
    KEY_DOWN,
    KEY_UP,
    KEY_LEFT,
    KEY_RIGHT,
    KEY_DROP_BOMB,
    KEY_DROP_MINE,
    KEY_MAGIC_LADDER,
    KEY_THROW_BALL,
    KEY_USE_BLAST,
    KEY_COUNT,
};

enum EOptionsRow { ROW_MUSIC, ROW_SOUND, ROW_DEFINE_KEYS, ROW_JOYSTICK, ROW_COUNT };

// A picture of the options screen in its two looks.
struct SOptionPicture {
    CAnim* active = nullptr;
    CAnim* inactive = nullptr;
};

struct SMenuOptions {
    // Looks the options screen's pictures up and sets the defaults.
    void Init();
    void SetDefaults();
    bool Load();
    bool Save() const;
    // The options screen: Up and Down move the highlight over music, sound,
    // define keys and joystick; Left and Right change the highlighted
    // setting, Enter on define keys opens the keys screen.
    void Update();
    void Draw();
    // The highlighted row.
    int HighlightedRow() const;
    // The keys screen takes Escape itself: back to the options, or a key
    // choice given up.
    bool TakesEscape() const { return definingKeys; }
    // Whether `key` is bound to one of Pimbo's moves or weapons.
    bool IsPlayerKey(uint8_t key) const {
        for (uint8_t bound : keys)
            if (bound == key) return true;
        return false;
    }

    // The keys screen: the ten actions and their keys; Enter waits for the
    // next key pressed, which a key already in use gives up by a swap.
    bool definingKeys = false;
    int keyRow = 0;
    bool waitingForKey = false;

    CAnim* keyLabels[KEY_COUNT] = {};
    SOptionPicture joyHigh, joyMed, joyLow;
    SOptionPicture musicLabel, soundLabel, onPicture, offPicture, defineKeysLabel, joystickLabel;
    uint8_t music = 1;
    uint8_t sound = 1;
    int32_t joystickSensitivity = 50;
    uint8_t keys[KEY_COUNT] = {0x20, 0x28, 0x26, 0x25, 0x27, 0x73, 0x71, 0x74, 0x70, 0x72};
    uint8_t rowSelected[ROW_COUNT] = {1, 0, 0, 0};

private:
    void KeysStep();
    void DrawKeys();
};

extern SMenuOptions g_options;
