// The player's settings and "Options.cfg".
#include "menus/Options.h"

#include "core/Anim.h"
#include "core/BinaryIO.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "core/UserFolder.h"
#include "engine/AnimDraw.h"
#include "engine/Controls.h"
#include "engine/Font.h"
#include "menus/AnimNames.h"
#include "platform/KeyCodes.h"
#include "sound/GameSounds.h"

// Holds the player's settings and runs two screens over them: the setting rows and the list of
// keys. While definingKeys is set, Update and Draw hand over to KeysStep and DrawKeys. The
// highlighted row is kept as a flag in rowSelected, and moving it clears the others. Init ends by
// setting the defaults, so Load has to come after it or the values read are lost. A new key is
// saved at once, while changes to the other settings reach the file when Save is next called.
SMenuOptions g_options;

#include <iterator>

namespace {

void FindPicture(SOptionPicture& picture, const menuanims::SPicturePair& names) {
    picture.active = FindAnim(names.active);
    picture.inactive = FindAnim(names.inactive);
}

// The rows Up and Down move through, top to bottom.
constexpr int kRowCycle[] = {ROW_MUSIC, ROW_SOUND, ROW_DEFINE_KEYS, ROW_JOYSTICK};
// Has to equal the number of entries in kRowCycle, since Update wraps its index with it.
constexpr int kCycleLength = 4;

// Keys the game keeps for itself in play: pause, giving up, the way out.
bool IsReservedKey(uint8_t key) {
    return key == 'P' || key == vk::Back || key == vk::Escape;
}

int HeightOf(const CAnim* anim) {
    return anim ? anim->height : 0;
}

// Draws a picture whose top edge is at `top`, measured with the height of `measure`.
void DrawBelow(CAnim* anim, int x, int top, const CAnim* measure) {
    if (anim) DrawAnim(*anim, x, top - HeightOf(measure), false, false, -1);
}

CAnim* Look(const SOptionPicture& picture, bool active) {
    return active ? picture.active : picture.inactive;
}

} // namespace

// Copies from a freshly made object, so the default values are written once, in the member
// initialisers. The pictures and the state of the keys screen are not touched.
void SMenuOptions::SetDefaults() {
    const SMenuOptions defaults;
    music = defaults.music;
    sound = defaults.sound;
    joystickSensitivity = defaults.joystickSensitivity;
    for (int i = 0; i < KEY_COUNT; ++i) keys[i] = defaults.keys[i];
    for (int i = 0; i < ROW_COUNT; ++i) rowSelected[i] = defaults.rowSelected[i];
}

void SMenuOptions::Init() {
    // Labels are looked up by EPlayerKey index, so a key added without a label must not build.
    static_assert(std::size(menuanims::kKeyLabels) == KEY_COUNT);
    for (int i = 0; i < KEY_COUNT; ++i) keyLabels[i] = FindAnim(menuanims::kKeyLabels[i]);
    FindPicture(joyHigh, menuanims::kJoyHigh);
    FindPicture(joyMed, menuanims::kJoyMed);
    FindPicture(joyLow, menuanims::kJoyLow);
    FindPicture(musicLabel, menuanims::kMusic);
    FindPicture(soundLabel, menuanims::kSound);
    FindPicture(onPicture, menuanims::kOn);
    FindPicture(offPicture, menuanims::kOff);
    FindPicture(defineKeysLabel, menuanims::kDefineKeys);
    FindPicture(joystickLabel, menuanims::kJoystick);
    SetDefaults();
}

bool SMenuOptions::Load() {
    FILE* file = g_userFolder.Open(userfiles::kOptions);
    if (!file) {
        g_log.Write(loglevel::Survivable, "SMenuOptions::Load failed");
        return false;
    }
    // A short file leaves the fields beyond its end as they were.
    CBinaryReader in(file);
    in.ReadByte(music);
    in.ReadByte(sound);
    in.ReadInt32(joystickSensitivity);
    for (uint8_t& key : keys) in.ReadByte(key);
    std::fclose(file);
    return true;
}

bool SMenuOptions::Save() const {
    CByteFields out;
    out.Field(music, "music");
    out.Field(sound, "sound");
    out.Field(joystickSensitivity, "joystick");
    for (uint8_t key : keys) out.Field(key, "key");
    if (!g_userFolder.Save(userfiles::kOptions, out.bytes.data(), out.bytes.size())) {
        g_log.Write(loglevel::Survivable, "SMenuOptions::Save failed");
        return false;
    }
    return true;
}

// Takes the first flagged row and falls back to music when no flag is set. The answer is therefore
// always an entry of kRowCycle, which is what ends the search loop in Update.
int SMenuOptions::HighlightedRow() const {
    for (int row : kRowCycle)
        if (rowSelected[row]) return row;
    return ROW_MUSIC;
}

void SMenuOptions::Update() {
    if (definingKeys) {
        KeysStep();
        return;
    }
    const uint8_t* released = g_controls.keyReleased;
    int place = 0;
    while (kRowCycle[place] != HighlightedRow()) ++place;
    if (released[vk::Down] || released[vk::Up]) {
        // Up adds 3 instead of subtracting 1, so the value never goes negative: from music, (0 +
        // 3) % 4 is 3, the joystick row. If both keys were released, Down wins.
        place = (place + (released[vk::Down] ? 1 : kCycleLength - 1)) % kCycleLength;
        for (uint8_t& row : rowSelected) row = 0;
        rowSelected[kRowCycle[place]] = 1;
        g_gameSounds.PlayCentred(g_gameSounds.menuClick);
        return;
    }
    if (kRowCycle[place] == ROW_DEFINE_KEYS && (released[vk::Return] || released[vk::Space])) {
        // Starts on the first action with nothing awaited. KeysStep first runs on the next call,
        // so this call does not also choose a key.
        definingKeys = true;
        keyRow = 0;
        waitingForKey = false;
        g_gameSounds.PlayCentred(g_gameSounds.menuClick);
        return;
    }
    const bool right = released[vk::Right] != 0;
    if (!right && !released[vk::Left]) return;
    switch (kRowCycle[place]) {
    case ROW_MUSIC:
        // Any nonzero value counts as on, and the result is always 0 or 1.
        music = !music;
        g_gameSounds.MusicSwitched();
        break;
    case ROW_SOUND:
        sound = !sound;
        break;
    case ROW_JOYSTICK:
        // Right steps 25, 50, 75 and back to 25; Left goes the other way round. A value that is
        // none of the three, as a file may hold, becomes 25 either way.
        if (right)
            joystickSensitivity = joystickSensitivity == 25   ? 50
                                  : joystickSensitivity == 50 ? 75
                                                              : 25;
        else
            joystickSensitivity = joystickSensitivity == 25   ? 75
                                  : joystickSensitivity == 75 ? 50
                                                              : 25;
        break;
    default:
        break;
    }
    // After the change: switching sound off silences its own click.
    g_gameSounds.PlayCentred(g_gameSounds.menuClick);
}

// Has two states: moving through the actions, and waiting for a key for the chosen one. Escape
// steps back one state at a time, so leaving from a wait takes two presses.
void SMenuOptions::KeysStep() {
    const uint8_t* released = g_controls.keyReleased;
    if (waitingForKey) {
        if (released[vk::Escape]) {
            waitingForKey = false;
            return;
        }
        // If several keys were released together, the lowest code wins. Reserved keys are passed
        // over and the wait goes on.
        for (int code = 1; code < 256; ++code) {
            const uint8_t key = static_cast<uint8_t>(code);
            if (!released[key] || IsReservedKey(key)) continue;
            // A key can do one thing only: the action that had it takes the old key.
            for (uint8_t& other : keys)
                if (other == key) other = keys[keyRow];
            // Must follow the swap, which still needs the old key. If down has 0x28 and up has
            // 0x26, choosing 0x26 for down gives up 0x28. Choosing the key an action already has
            // changes nothing.
            keys[keyRow] = key;
            waitingForKey = false;
            Save();
            g_gameSounds.PlayCentred(g_gameSounds.menuClick);
            return;
        }
        return;
    }
    if (released[vk::Escape]) {
        definingKeys = false;
        return;
    }
    if (released[vk::Down] || released[vk::Up]) {
        // Wraps like the rows of the options: Up from action 0 gives (0 + 9) % 10 = 9.
        keyRow = (keyRow + (released[vk::Down] ? 1 : KEY_COUNT - 1)) % KEY_COUNT;
        g_gameSounds.PlayCentred(g_gameSounds.menuClick);
    } else if (released[vk::Return] || released[vk::Space]) {
        waitingForKey = true;
        g_gameSounds.PlayCentred(g_gameSounds.menuClick);
    }
}

void SMenuOptions::DrawKeys() {
    constexpr int kTop = 420, kStep = 38, kLabelX = 110, kKeyX = 300;
    for (int i = 0; i < KEY_COUNT; ++i) {
        const int y = kTop - i * kStep;
        if (keyLabels[i]) DrawAnim(*keyLabels[i], kLabelX, y, false, false, -1);
        const bool chosen = i == keyRow;
        const std::string name = chosen && waitingForKey ? "press a key" : KeyCodeName(keys[i]);
        // A dark shadow under each name keeps it legible over the video.
        if (chosen) {
            g_font.PrintScaled(kLabelX - 34, y + 2, 2, 0, 0, 0, 0.7f, ">");
            g_font.PrintScaled(kLabelX - 36, y + 4, 2, 1, 0.85f, 0.2f, 1, ">");
        }
        g_font.PrintScaled(kKeyX + 2, y + 2, 2, 0, 0, 0, 0.7f, name.c_str());
        g_font.PrintScaled(kKeyX, y + 4, 2, chosen ? 1.0f : 0.9f, chosen ? 0.85f : 0.9f,
                           chosen ? 0.2f : 0.9f, 1, name.c_str());
    }
    const char* const hint =
        waitingForKey ? "Escape: keep the key" : "Enter: choose a key    Escape: back";
    g_font.PrintScaled(97, 19, 1, 0, 0, 0, 0.7f, hint);
    g_font.PrintScaled(96, 20, 1, 1, 1, 1, 0.8f, hint);
}

void SMenuOptions::Draw() {
    if (definingKeys) {
        DrawKeys();
        return;
    }
    const int row = HighlightedRow();
    // The last argument does not depend on the highlight, so both looks of a label get the same
    // lower edge even if their heights differ.
    DrawBelow(Look(musicLabel, row == ROW_MUSIC), 74, 470, musicLabel.inactive);
    DrawBelow(Look(soundLabel, row == ROW_SOUND), 74, 368, soundLabel.active);
    DrawBelow(Look(defineKeysLabel, row == ROW_DEFINE_KEYS), 79, 248, defineKeysLabel.active);
    DrawBelow(Look(joystickLabel, row == ROW_JOYSTICK), 17, 141, joystickLabel.active);
    DrawBelow(Look(onPicture, music), 280, 436, onPicture.active);
    DrawBelow(Look(offPicture, !music), 381, 434, onPicture.active);
    DrawBelow(Look(onPicture, sound), 280, 331, onPicture.active);
    DrawBelow(Look(offPicture, !sound), 381, 328, offPicture.inactive);
    // At most one of the three is drawn active; a sensitivity other than 25, 50 or 75 shows all of
    // them inactive.
    DrawBelow(Look(joyLow, joystickSensitivity == 25), 274, 95, joyLow.active);
    DrawBelow(Look(joyMed, joystickSensitivity == 50), 337, 128, joyMed.active);
    DrawBelow(Look(joyHigh, joystickSensitivity == 75), 436, 127, joyHigh.active);
}
