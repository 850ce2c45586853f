// The animations the menus look up by name. The data check holds the built
// animation library against these lists, so each name is written once.
#pragma once

namespace menuanims {

// The main menu: the logo, each button's three pictures (plain, lit,
// selected) in button order, and the three picture screens.
inline constexpr const char* kLogo = "kav2logo";
inline constexpr const char* kButtons[][3] = {
    {"btn_newgame_000", "btn_newgame_001", "btn_newgame_002"},
    {"btn_continuegame_000", "btn_continuegame_001", "btn_continuegame_002"},
    {"btn_options_000", "btn_options_001", "btn_options_002"},
    {"btn_quitgame_000", "btn_quitgame_001", "btn_quitgame_002"},
};
inline constexpr const char* kEndScreen = "EndScreen";
inline constexpr const char* kLoseScreen = "LooseScreen";
inline constexpr const char* kAllLevelsScreen = "AllLevels";

// The options screen: a label per key in key order, and active/inactive pairs.
inline constexpr const char* kKeyLabels[] = {
    "btn_definekeys_dighole",  "btn_definekeys_down",        "btn_definekeys_up",
    "btn_definekeys_left",     "btn_definekeys_right",       "btn_definekeys_dropbomb",
    "btn_definekeys_dropmine", "btn_definekeys_magicladder", "btn_definekeys_throwball",
    "btn_definekeys_useblast",
};
struct SPicturePair {
    const char* active;
    const char* inactive;
};
inline constexpr SPicturePair kJoyHigh = {"btn_joy_high_a", "btn_joy_high_i"};
inline constexpr SPicturePair kJoyMed = {"btn_joy_med_a", "btn_joy_med_i"};
inline constexpr SPicturePair kJoyLow = {"btn_joy_low_a", "btn_joy_low_i"};
inline constexpr SPicturePair kMusic = {"btn_music_a", "btn_music_i"};
inline constexpr SPicturePair kSound = {"btn_sound_a", "btn_sound_i"};
inline constexpr SPicturePair kOn = {"btn_sound_on_a", "btn_sound_on_i"};
inline constexpr SPicturePair kOff = {"btn_sound_off_a", "btn_sound_off_i"};
inline constexpr SPicturePair kDefineKeys = {"btn_definekeys_a", "btn_definekeys_i"};
inline constexpr SPicturePair kJoystick = {"btn_joy_a", "btn_joy_i"};
inline constexpr SPicturePair kPairs[] = {kJoyHigh, kJoyMed, kJoyLow,     kMusic,   kSound,
                                          kOn,      kOff,    kDefineKeys, kJoystick};

// The levels menu: the cursor, the arrows, and each world's pictures with
// the world's number for %d.
inline constexpr const char* kCursor = "cnt_active";
inline constexpr const char* kLeftArrowActive = "cnt_btn_left_active";
inline constexpr const char* kLeftArrowInactive = "cnt_btn_left_inactive";
inline constexpr const char* kRightArrowActive = "cnt_btn_right_active";
inline constexpr const char* kRightArrowInactive = "cnt_btn_right_inactive";
inline constexpr const char* kWorldActive = "w%d_a";
inline constexpr const char* kWorldInactive = "w%d_i";

// The score screen: its labels, and its digits with the digit for %d.
inline constexpr const char* kTimeScore = "btn_time_score";
inline constexpr const char* kHolesMeters = "btn_holes_meters";
inline constexpr const char* kColon = "btn_dvojbodka";
inline constexpr const char* kDigit = "btn_%d";

// Every single name above; the lists, pairs and numbered names come on their own.
inline constexpr const char* kAll[] = {
    kLogo,
    kEndScreen,
    kLoseScreen,
    kAllLevelsScreen,
    kCursor,
    kLeftArrowActive,
    kLeftArrowInactive,
    kRightArrowActive,
    kRightArrowInactive,
    kTimeScore,
    kHolesMeters,
    kColon,
};

} // namespace menuanims
