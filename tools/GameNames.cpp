// The one list of names the game looks up; the data check holds the built data against it.
#include "tools/GameNames.h"

#include "sound/SoundEventNames.h"

#include <cstdio>
#include <iterator>

namespace {

std::vector<std::string> Numbered(const char* prefix, int from, int to, const char* suffix = "") {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back(prefix + std::to_string(i) + suffix);
    return names;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

} // namespace

const std::vector<std::string>& GameAnimNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            // Pimbo's slots.
            "Pimbo_walk",
            "Pimbo_idle",
            "pimbo_Fall",
            "Pimbo_Ladder",
            "Pimbo_LadderIdle",
            "pimbo_HammerSmall",
            "pimbo_Hammer",
            "pimbo_HammerBig",
            "pimbo_mattock",
            "pimbo_showel",
            "pimbo_powerdrill",
            "pimbo_Throw",
            "pimbo_DropNear",
            "pimbo_transport",
            "pimbo_Teleport",
            "pimbo_turn_right",
            "pimbo_turn_left",
            "rainbow",
            "Pimbo_FreezeParticle",
            "FootPrint",
            // The world's effects, lift, sky, teleport, weapons, water, baseballs and icebergs.
            "Heart",
            "Blood",
            "Boom",
            "Crystal",
            "LadderMagic",
            "Miracle",
            "wPartice",
            "Wave",
            "Lift",
            "Raindrop",
            "Thunder",
            "Cloud",
            "Flash",
            "Glow",
            "Comet",
            "CometParticle",
            "LavaStone",
            "LavaParticle",
            "teleport_front",
            "teleport_back",
            "teleport_off",
            "BlastBeam",
            "Blast",
            "BaseBall",
            "BaseballLight",
            "Iceberg",
            "IcebergSmall",
            "MineActive",
            "MineInActive",
            // The HUD.
            "IconBaseball",
            "IconBlast",
            "IconBomb",
            "IconLetterE",
            "IconLetterX",
            "IconLetterT",
            "IconLetterR",
            "IconLetterA",
            "IconHammerBig",
            "IconHammerPower",
            "IconHammerSmall",
            "IconMagicRing",
            "IconMagicWand",
            "IconMine",
            "IconPickaxe",
            "IconPowerDrill",
            "IconShovel",
            "IconBackGr",
            "IconSmallToolBox",
            "key_f1",
            "key_f2",
            "key_f3",
            "key_f4",
            "key_f5",
            "TimeTotal",
            "TimeProgress",
            "BossTotal",
            "BossProgress",
            // The main menu and the options screen.
            "kav2logo",
            "btn_newgame_000",
            "btn_newgame_001",
            "btn_newgame_002",
            "btn_continuegame_000",
            "btn_continuegame_001",
            "btn_continuegame_002",
            "btn_options_000",
            "btn_options_001",
            "btn_options_002",
            "btn_quitgame_000",
            "btn_quitgame_001",
            "btn_quitgame_002",
            "btn_definekeys_dighole",
            "btn_definekeys_down",
            "btn_definekeys_up",
            "btn_definekeys_left",
            "btn_definekeys_right",
            "btn_definekeys_dropbomb",
            "btn_definekeys_dropmine",
            "btn_definekeys_magicladder",
            "btn_definekeys_throwball",
            "btn_definekeys_useblast",
            "btn_joy_high_a",
            "btn_joy_high_i",
            "btn_joy_med_a",
            "btn_joy_med_i",
            "btn_joy_low_a",
            "btn_joy_low_i",
            "btn_music_a",
            "btn_music_i",
            "btn_sound_a",
            "btn_sound_i",
            "btn_sound_on_a",
            "btn_sound_on_i",
            "btn_sound_off_a",
            "btn_sound_off_i",
            "btn_definekeys_a",
            "btn_definekeys_i",
            "btn_joy_a",
            "btn_joy_i",
            // The levels menu.
            "cnt_active",
            "cnt_btn_left_active",
            "cnt_btn_left_inactive",
            "cnt_btn_right_active",
            "cnt_btn_right_inactive",
            // The result screens.
            "btn_time_score",
            "btn_holes_meters",
            "btn_dvojbodka",
            "EndScreen",
            "LooseScreen",
            "AllLevels",
        };
        Append(n, Numbered("Num", 0, 9));
        Append(n, Numbered("PointNum", 0, 9));
        Append(n, Numbered("btn_", 0, 9));
        for (int w = 0; w < 10; ++w) {
            n.push_back("w" + std::to_string(w) + "_a");
            n.push_back("w" + std::to_string(w) + "_i");
        }
        return n;
    }();
    return names;
}

const std::vector<std::string>& GameSoundEvents() {
    static const std::vector<std::string> names = [] {
        using namespace soundnames;
        std::vector<std::string> n(std::begin(kFirst), std::end(kFirst));
        n.insert(n.end(), std::begin(kPickUps), std::end(kPickUps));
        n.insert(n.end(), std::begin(kEnemies), std::end(kEnemies));
        for (int w = 0; w < kWorlds; ++w)
            for (const char* format : kPerWorld) {
                char name[64];
                std::snprintf(name, sizeof name, format, w);
                n.push_back(name);
            }
        n.insert(n.end(), std::begin(kLast), std::end(kLast));
        return n;
    }();
    return names;
}

const std::vector<std::string>& GameThingNames() {
    static const std::vector<std::string> names = {"Bomb"};
    return names;
}

const std::vector<std::string>& GameFiles() {
    static const std::vector<std::string> names = {
        "anims\\anims.ani",   "font.tga",         "Levels\\level01.lvl", "Levels\\enemy.en",
        "Levels\\things.thx", "Sounds\\main.sel", "Levels.mnu",          "videos\\menu.avi"};
    return names;
}
