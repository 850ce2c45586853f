// Menu data for tests: every picture the menus look up, each a plain colour of its own, and
// "Levels.mnu".
#pragma once

#include "core/BinaryIO.h"
#include "core/MenuFile.h"
#include "support/DataFixtures.h"
#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SMenuPicture {
    std::string name;
    int width = 0;
    int height = 0;
    int frames = 1;
};

struct SColour {
    uint8_t r, g, b;
    bool operator==(const SColour&) const = default;
};

// The colour of screen pixel (x, y), y up.
inline SColour ScreenColour(int x, int y) {
    const SPixel p = PixelAt(x, y);
    return {p.r, p.g, p.b};
}

// The pictures of the main menu, the levels menu, the options screen, the
// score screen and the picture screens, with sizes chosen so that tests can
// tell them apart. Active and inactive option pictures differ in height, so
// that a picture placed by the wrong height shows.
inline std::vector<SMenuPicture> MenuPictures() {
    // Names the library does not hold get its first animation, and the game
    // may resize what it gets: the first one is a stand-in nobody draws.
    std::vector<SMenuPicture> pictures = {
        {"Fallback", 8, 8},
        {"kav2logo", 300, 120},
        {"EndScreen", 640, 480},
        {"LooseScreen", 640, 480},
        {"AllLevels", 640, 480},
        {"cnt_active", 16, 16, 4},
        {"cnt_btn_left_active", 32, 64},
        {"cnt_btn_left_inactive", 32, 64},
        {"cnt_btn_right_active", 32, 64},
        {"cnt_btn_right_inactive", 32, 64},
        {"btn_time_score", 280, 30},
        {"btn_holes_meters", 280, 40},
        {"btn_dvojbodka", 10, 16},
        {"lvl_a", 128, 64},
        {"lvl_i", 128, 64},
    };
    for (const char* button : {"newgame", "continuegame", "options", "quitgame"})
        for (const char* look : {"_000", "_001", "_002"})
            pictures.push_back({std::string("btn_") + button + look, 200, 60});
    for (int w = 0; w < 10; ++w) {
        pictures.push_back({"w" + std::to_string(w) + "_a", 128, 64});
        pictures.push_back({"w" + std::to_string(w) + "_i", 128, 64});
    }
    for (int d = 0; d < 10; ++d) pictures.push_back({"btn_" + std::to_string(d), 10, 16});
    for (const char* key : {"dighole", "down", "up", "left", "right", "dropbomb", "dropmine",
                            "magicladder", "throwball", "useblast"})
        pictures.push_back({std::string("btn_definekeys_") + key, 64, 16});
    for (const char* option : {"joy_high", "joy_med", "joy_low", "music", "sound", "sound_on",
                               "sound_off", "definekeys", "joy"}) {
        pictures.push_back({std::string("btn_") + option + "_a", 48, 40});
        pictures.push_back({std::string("btn_") + option + "_i", 48, 30});
    }
    return pictures;
}

// A colour of its own for each picture of MenuPictures, by its place in the list.
inline SColour MenuColour(const std::string& name) {
    const std::vector<SMenuPicture> pictures = MenuPictures();
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i].name == name)
            return {static_cast<uint8_t>(20 + (i % 6) * 40),
                    static_cast<uint8_t>(20 + (i / 6 % 6) * 40),
                    static_cast<uint8_t>(20 + (i / 36 % 6) * 40)};
    return {0, 0, 0};
}

// A 4 x 4 TGA of one colour.
inline std::vector<uint8_t> ColourTga(SColour colour) {
    std::vector<uint8_t> tga = MakeTga(4, 4, 24, 0);
    for (int p = 0; p < 16; ++p) tga.insert(tga.end(), {colour.b, colour.g, colour.r});
    return tga;
}

// Writes "anims\anims.ani" and its images into the folder dir.
inline void WriteMenuPictures(const std::string& dir) {
    mkdir((dir + "/anims").c_str(), 0755);
    mkdir((dir + "/images").c_str(), 0755);
    std::vector<SAnimFixture> anims;
    for (const SMenuPicture& picture : MenuPictures()) {
        const std::string image = picture.name + ".tga";
        WriteFile(dir + "/images/" + image, ColourTga(MenuColour(picture.name)));
        SAnimFixture anim(picture.name, picture.frames, true, picture.width, picture.height);
        anim.image = image;
        anims.push_back(anim);
    }
    WriteFile(dir + "/anims/anims.ani", MakeAnimLibrary(anims));
}

struct SMenuLevelFixture {
    uint8_t open = 1;
    std::string levelFile = "level01.lvl";
    std::string active = "lvl_a";
    std::string inactive = "lvl_i";
};

struct SMenuWorldFixture {
    uint8_t open = 0;
    std::vector<SMenuLevelFixture> levels;
    int32_t countOverride = INT32_MIN; // a count other than the number of levels written
};

// "Levels.mnu": ten worlds, missing ones locked and empty.
inline std::vector<uint8_t> MakeLevelsMenu(const std::vector<SMenuWorldFixture>& worlds) {
    CByteFields out;
    for (size_t w = 0; w < kMenuWorlds; ++w) {
        const SMenuWorldFixture world = w < worlds.size() ? worlds[w] : SMenuWorldFixture{};
        SMenuWorldRec head;
        head.open = world.open;
        int32_t count = world.countOverride != INT32_MIN
                            ? world.countOverride
                            : static_cast<int32_t>(world.levels.size());
        MenuWorldHead(out, std::as_const(head), count);
        for (const SMenuLevelFixture& level : world.levels) {
            const SMenuLevelRec record{level.open, level.active, level.inactive, level.levelFile};
            MenuLevelFields(out, record);
        }
    }
    return out.bytes;
}
