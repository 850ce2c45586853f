// The player's settings and "Options.cfg".
#include "menus/Options.h"

#include "app/Log.h"
#include "engine/Anim.h"
#include "engine/BinaryIO.h"
#include "engine/DataPath.h"

SMenuOptions g_options;

namespace {

constexpr const char* kOptionsFile = "Options.cfg";

const char* const kKeyLabelNames[KEY_COUNT] = {
    "btn_definekeys_dighole",   "btn_definekeys_down",     "btn_definekeys_up",
    "btn_definekeys_left",      "btn_definekeys_right",    "btn_definekeys_dropbomb",
    "btn_definekeys_dropmine",  "btn_definekeys_magicladder", "btn_definekeys_throwball",
    "btn_definekeys_useblast",
};

void FindPicture(SOptionPicture& picture, const char* active, const char* inactive) {
    picture.active = FindAnim(active);
    picture.inactive = FindAnim(inactive);
}

} // namespace

void SMenuOptions::SetDefaults() {
    const SMenuOptions defaults;
    music = defaults.music;
    sound = defaults.sound;
    joystickSensitivity = defaults.joystickSensitivity;
    for (int i = 0; i < KEY_COUNT; ++i) keys[i] = defaults.keys[i];
    for (int i = 0; i < ROW_COUNT; ++i) rowSelected[i] = defaults.rowSelected[i];
}

void SMenuOptions::Init() {
    for (int i = 0; i < KEY_COUNT; ++i) keyLabels[i] = FindAnim(kKeyLabelNames[i]);
    FindPicture(joyHigh, "btn_joy_high_a", "btn_joy_high_i");
    FindPicture(joyMed, "btn_joy_med_a", "btn_joy_med_i");
    FindPicture(joyLow, "btn_joy_low_a", "btn_joy_low_i");
    FindPicture(musicLabel, "btn_music_a", "btn_music_i");
    FindPicture(soundLabel, "btn_sound_a", "btn_sound_i");
    FindPicture(onPicture, "btn_sound_on_a", "btn_sound_on_i");
    FindPicture(offPicture, "btn_sound_off_a", "btn_sound_off_i");
    FindPicture(defineKeysLabel, "btn_definekeys_a", "btn_definekeys_i");
    FindPicture(joystickLabel, "btn_joy_a", "btn_joy_i");
    SetDefaults();
}

bool SMenuOptions::Load() {
    FILE* file = OpenDataFile(kOptionsFile, "rb");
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
    FILE* file = OpenDataFile(kOptionsFile, "wb");
    if (!file) {
        g_log.Write(loglevel::Survivable, "SMenuOptions::Save failed");
        return false;
    }
    CBinaryWriter out(file);
    out.Byte(music);
    out.Byte(sound);
    out.Int32(joystickSensitivity);
    out.Bytes(keys, sizeof keys);
    const bool written = out.Ok();
    if (std::fclose(file) != 0 || !written) {
        g_log.Write(loglevel::Survivable, "SMenuOptions::Save failed");
        return false;
    }
    return true;
}
