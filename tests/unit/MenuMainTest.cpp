// The main menu: set-up, the button selection, Enter on each button, and what is drawn over the
// video.
#include "menus/MainMenu.h"

#include "app/Game.h"
#include "core/Anim.h"
#include "engine/AviPlayer.h"
#include "engine/Controls.h"
#include "menus/MenuLevels.h"
#include "menus/Options.h"
#include "menus/PictureScreen.h"
#include "platform/KeyCodes.h"
#include "world/World.h"

#include "support/GlContext.h"
#include "unit/MenuFixtures.h"
#include "unit/VideoFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Menu colours are made of the values 20, 60, 100, 140, 180 and 220. The channels here are at
// least 10 away from those, so a picture cannot be taken for the video.
constexpr SRgb kVideoColour = {90, 30, 150};

// The size and the three frames appear again in the log line the Init test expects; change them
// together.
void WriteMenuVideo() {
    mkdir("videos", 0755);
    WriteFile("videos/menu.avi", MakeAvi(32, 24, 3, [](int, int, int) { return kVideoColour; }));
}

// Allows 3 steps either way in each channel, so red may be 87 to 93. That is well short of the
// nearest menu colour and of black.
bool NearVideo(SColour c) {
    return std::abs(c.r - kVideoColour.r) <= 3 && std::abs(c.g - kVideoColour.g) <= 3 &&
           std::abs(c.b - kVideoColour.b) <= 3;
}

// One menu step with these keys released.
void Step(std::initializer_list<uint8_t> keys) {
    // The keys are released together and seen by a single Update, unlike Keys in the levels menu
    // tests, which takes one step per key.
    for (uint8_t key : keys) g_controls.keyReleased[key] = 1;
    g_mainMenu.Update();
    g_game.TakeMenuRequests();
    for (uint8_t& released : g_controls.keyReleased) released = 0;
}

} // namespace

class MainMenu : public testing::Test {
protected:
    // The list starts with the fade in, so tests that need GS_MENU either call NextState or run
    // frames until it comes.
    void SetUp() override {
        EnsureGlContext();
        folder_ = std::make_unique<CScratchFolder>("mainmenu");
        WriteMenuPictures(".");
        g_anims.Load("anims\\anims.ani");
        g_controls.Clear();
        g_game.InstallStates({GS_MENU_FADE_IN, GS_MENU, GS_MENU_FADE_OUT, GS_START_GAME});
    }
    void TearDown() override { folder_.reset(); }

    // The key goes down in one frame and up before the next, which sees it released.
    static void Press(uint8_t key) {
        // Goes through the game's own frames instead of calling the menu, so the key reaches
        // whatever state is current. A press costs two frames.
        g_controls.keyDown[key] = 1;
        g_game.Frame();
        g_controls.keyDown[key] = 0;
        g_game.Frame();
    }

    // Runs frames until the state is reached; false after limit frames.
    static bool RunUntil(int32_t state, int limit = 400) {
        // The state is looked at before each frame: if it is already current, no frame runs. The
        // check is repeated after the loop because the last allowed frame may be the one that
        // reaches it.
        for (int n = 0; n < limit && g_game.CurrentState() != state; ++n) g_game.Frame();
        return g_game.CurrentState() == state;
    }

    std::unique_ptr<CScratchFolder> folder_;
};

TEST_F(MainMenu, InitOpensTheVideoAndSetsUpButtonsScreensAndOptions) {
    WriteMenuVideo();
    // Set to another screen first, to show that Init goes back to the buttons.
    g_mainMenu.openScreen = SCREEN_OPTIONS;
    g_mainMenu.Init();
    EXPECT_TRUE(g_aviPlayer.isOpen);
    EXPECT_TRUE(LogHas(" 8 AVI videos\\menu.avi Width: 32, Height: 24, Frames: 3 id=" +
                       std::to_string(g_aviPlayer.glName)));
    // The number in selected is 2 for the chosen button and 0 for the others, and matches the
    // picture that is drawn, _002 or _000. The quit button starts below the screen's lower edge,
    // at y -18.
    const struct {
        const char* names[3];
        int x, y, selected;
    } expected[BUTTON_COUNT] = {
        {{"btn_newgame_000", "btn_newgame_001", "btn_newgame_002"}, 409, 328, 2},
        {{"btn_continuegame_000", "btn_continuegame_001", "btn_continuegame_002"}, 352, 231, 0},
        {{"btn_options_000", "btn_options_001", "btn_options_002"}, 384, 121, 0},
        {{"btn_quitgame_000", "btn_quitgame_001", "btn_quitgame_002"}, 414, -18, 0},
    };
    for (int b = 0; b < BUTTON_COUNT; ++b) {
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(g_mainMenu.buttons[b].pictures[p], FindAnim(expected[b].names[p]));
        EXPECT_EQ(g_mainMenu.buttons[b].x, expected[b].x);
        EXPECT_EQ(g_mainMenu.buttons[b].y, expected[b].y);
        EXPECT_EQ(g_mainMenu.buttons[b].selected, expected[b].selected);
    }
    EXPECT_EQ(g_mainMenu.logo, FindAnim("kav2logo"));
    EXPECT_EQ(g_mainMenu.openScreen, SCREEN_BUTTONS);
    EXPECT_EQ(g_endScreen.picture, FindAnim("EndScreen"));
    EXPECT_EQ(g_loseScreen.picture, FindAnim("LooseScreen"));
    EXPECT_EQ(g_allLevelsScreen.picture, FindAnim("AllLevels"));
    EXPECT_EQ(g_menuLevels.cursor, FindAnim("cnt_active"));
    EXPECT_EQ(g_options.musicLabel.active, FindAnim("btn_music_a"));
    // Neither Levels.mnu nor Options.cfg exists yet. Init logs both failures and still sets up the
    // menus.
    EXPECT_TRUE(LogHas(" 3 MenuLevels::Load failed"));
    EXPECT_TRUE(LogHas(" 3 SMenuOptions::Load failed"));
    // With position 0, rfind tests whether the line begins with this text.
    for (const std::string& line : LogLines()) EXPECT_NE(line.rfind("25 FindAnim", 0), 0u) << line;

    // Options.cfg is read over the defaults.
    WriteFile("Options.cfg", std::string("\0\1\x4b\0\0\0", 6));
    g_mainMenu.Init();
    EXPECT_EQ(g_options.music, 0);
    // The bytes 4b 00 00 00, lowest first, make 75. The length 6 is given when the file is written
    // because the text begins with a zero byte.
    EXPECT_EQ(g_options.joystickSensitivity, 75);
    EXPECT_EQ(LogCount(" 4 AVI closed"), 0) << "an open video is kept";
}

TEST_F(MainMenu, DownAndUpMoveTheSelectionRound) {
    // Each inner list holds the keys released in one frame. The selection goes round the four
    // buttons, so Up from new game lands on quit, and a fourth Down is back at new game.
    const struct {
        std::vector<std::vector<uint8_t>> frames;
        int selected;
    } cases[] = {
        {{{vk::Down}}, BUTTON_CONTINUE_GAME},
        {{{vk::Down}, {vk::Down}, {vk::Down}}, BUTTON_QUIT},
        {{{vk::Down}, {vk::Down}, {vk::Down}, {vk::Down}}, BUTTON_NEW_GAME},
        {{{vk::Up}}, BUTTON_QUIT},
        {{{vk::Up}, {vk::Up}, {vk::Up}}, BUTTON_CONTINUE_GAME},
        {{{vk::Down, vk::Up}}, BUTTON_CONTINUE_GAME}, // the same frame: down only
        {{{vk::Left}, {vk::Right}, {'X'}}, BUTTON_NEW_GAME},
    };
    for (const auto& c : cases) {
        // Puts the selection back on new game for the next case.
        g_mainMenu.Init();
        for (const std::vector<uint8_t>& keys : c.frames) {
            for (uint8_t key : keys) g_controls.keyReleased[key] = 1;
            g_mainMenu.Update();
            g_controls.Clear();
        }
        for (int b = 0; b < BUTTON_COUNT; ++b)
            EXPECT_EQ(g_mainMenu.buttons[b].selected, b == c.selected ? 2 : 0)
                << "case ending at " << c.selected;
    }
}

TEST_F(MainMenu, EnterOrSpaceActsOnTheSelectedButton) {
    g_mainMenu.Init();
    g_game.NextState(); // GS_MENU
    Step({vk::Return});
    EXPECT_EQ(g_game.CurrentState(), GS_MENU_FADE_OUT) << "new game goes on with the list";
    EXPECT_EQ(g_mainMenu.openScreen, SCREEN_BUTTONS);

    Step({vk::Down});
    // Set by hand and not through Step, which clears the keys at its end and would hide whether
    // Update had cleared them.
    g_controls.keyReleased[vk::Space] = 1;
    g_controls.keyReleased[vk::Return] = 1;
    g_mainMenu.Update();
    EXPECT_EQ(g_mainMenu.openScreen, SCREEN_LEVELS);
    EXPECT_EQ(g_controls.keyReleased[vk::Space], 0) << "the menu takes the key for itself";
    EXPECT_EQ(g_controls.keyReleased[vk::Return], 0);
    g_controls.Clear();
    Step({vk::Return});
    EXPECT_EQ(g_mainMenu.openScreen, SCREEN_LEVELS) << "the levels menu has the keys now";

    // Only the open screen is put back. The selection stays on continue game, so the next Down
    // reaches options, and the one after that quit.
    g_mainMenu.openScreen = SCREEN_BUTTONS;
    Step({vk::Down});
    Step({vk::Space});
    EXPECT_EQ(g_mainMenu.openScreen, SCREEN_OPTIONS);

    g_mainMenu.openScreen = SCREEN_BUTTONS;
    Step({vk::Down});
    Step({vk::Return});
    EXPECT_EQ(g_mainMenu.openScreen, SCREEN_BUTTONS);
    // Quit replaces the installed list: the end screen comes first, then the state that ends the
    // game.
    EXPECT_EQ(g_game.stateList[0], GS_END_SCREEN);
    EXPECT_EQ(g_game.stateList[1], GS_QUIT);
    EXPECT_EQ(g_game.stateIndex, 0);
}

TEST_F(MainMenu, ButtonsAndLogoAreDrawnOverTheVideo) {
    WriteMenuVideo();
    g_mainMenu.Init();
    ClearScreen();
    g_mainMenu.Draw();
    // Two opposite corners of each picture. Buttons are 200 by 60, so new game reaches from (409,
    // 328) to (608, 387). Of the quit button, which starts at y -18, rows 0 to 41 are on the
    // screen.
    const struct {
        int x, y;
        const char* picture;
    } probes[] = {
        {409, 328, "btn_newgame_002"},
        {608, 387, "btn_newgame_002"},
        {352, 231, "btn_continuegame_000"},
        {551, 290, "btn_continuegame_000"},
        {384, 121, "btn_options_000"},
        {583, 180, "btn_options_000"},
        {414, 0, "btn_quitgame_000"},
        {613, 41, "btn_quitgame_000"},
        {0, 224, "kav2logo"},
        {299, 343, "kav2logo"},
    };
    for (const auto& p : probes)
        EXPECT_EQ(ScreenColour(p.x, p.y), MenuColour(p.picture))
            << p.picture << " " << p.x << "," << p.y;
    // The first five points lie just outside a picture: x 408 and 609 on either side of new game,
    // y 42 above quit, y 344 above the logo and x 300 to its right. The last two are screen
    // corners.
    for (auto [x, y] :
         {std::pair{408, 330}, std::pair{609, 330}, std::pair{414, 42}, std::pair{0, 344},
          std::pair{300, 224}, std::pair{639, 479}, std::pair{0, 0}})
        EXPECT_TRUE(NearVideo(ScreenColour(x, y))) << x << "," << y;

    Step({vk::Down});
    ClearScreen();
    g_mainMenu.Draw();
    EXPECT_EQ(ScreenColour(409, 328), MenuColour("btn_newgame_000"));
    EXPECT_EQ(ScreenColour(352, 231), MenuColour("btn_continuegame_002"));

    // The pictures ending in _001 are never shown.
    const std::vector<uint8_t> screen = ReadBackBuffer();
    for (const char* unused :
         {"btn_newgame_001", "btn_continuegame_001", "btn_options_001", "btn_quitgame_001"}) {
        const SColour c = MenuColour(unused);
        bool seen = false;
        // Three bytes to a pixel, red first. As each picture has a colour of its own, a single
        // matching pixel would show that the picture was drawn.
        for (size_t i = 0; i + 2 < screen.size(); i += 3)
            seen = seen || (screen[i] == c.r && screen[i + 1] == c.g && screen[i + 2] == c.b);
        EXPECT_FALSE(seen) << unused;
    }
}

TEST_F(MainMenu, AnOpenSubScreenReplacesTheButtons) {
    g_mainMenu.Init();
    g_mainMenu.openScreen = SCREEN_LEVELS;
    ClearScreen();
    g_mainMenu.Draw();
    EXPECT_EQ(ScreenColour(8, 288), MenuColour("cnt_btn_left_active"));
    EXPECT_EQ(ScreenColour(40, 310), MenuColour("w0_i"));
    // This point lies inside the new game button and the next one inside the logo, while the
    // levels menu draws nothing at either.
    EXPECT_EQ(ScreenColour(560, 380), (SColour{0, 0, 0})) << "no button";
    EXPECT_EQ(ScreenColour(0, 250), (SColour{0, 0, 0})) << "no logo";

    g_mainMenu.openScreen = SCREEN_OPTIONS;
    ClearScreen();
    g_mainMenu.Draw();
    EXPECT_EQ(ScreenColour(74, 469), MenuColour("btn_music_a"));
    EXPECT_EQ(ScreenColour(560, 380), (SColour{0, 0, 0}));
}

TEST_F(MainMenu, WithoutTheVideoTheMenuWorksOverBlack) {
    g_mainMenu.Init();
    EXPECT_TRUE(LogHas("10 Failed To Open The AVI Stream videos\\menu.avi"));
    ClearScreen();
    // Moves on from the fade in, so that the frame below belongs to the menu itself.
    g_game.NextState();
    g_game.Frame();
    EXPECT_EQ(ScreenColour(639, 479), (SColour{0, 0, 0}));
    EXPECT_EQ(ScreenColour(409, 328), MenuColour("btn_newgame_002"));
    Press(vk::Down);
    EXPECT_EQ(g_mainMenu.buttons[BUTTON_CONTINUE_GAME].selected, 2);
}

TEST_F(MainMenu, ALevelChosenInTheLevelsMenuIsWhereALostGameStartsAgain) {
    mkdir("Levels", 0755);
    WriteFile("Levels/level01.lvl", SLevelFixture::Floor().Bytes());
    WriteFile("Levels/chosen.lvl", SLevelFixture::Floor().Bytes());
    // Has to be in place before Init, which reads the levels menu.
    WriteFile("Levels.mnu", MakeLevelsMenu({{1, {{1, "level01.lvl"}, {1, "chosen.lvl"}}}}));
    g_mainMenu.Init();
    ASSERT_TRUE(RunUntil(GS_MENU));
    Press(vk::Down);
    Press(vk::Return);
    ASSERT_EQ(g_mainMenu.openScreen, SCREEN_LEVELS);
    Press(vk::Down);  // to the level row
    Press(vk::Right); // the second level
    Press(vk::Return);
    EXPECT_STREQ(g_game.levelFile, "Levels\\chosen.lvl");
    ASSERT_TRUE(RunUntil(GS_PLAY));
    EXPECT_TRUE(LogHas(" 8 Loaded level 'Levels\\chosen.lvl'"));

    // Without lives the next frame leaves play, and the fade out leads to the lose screen.
    g_world.pimbo.lives = 0;
    g_game.Frame();
    EXPECT_EQ(g_game.CurrentState(), GS_PLAY_FADE_OUT);
    ASSERT_TRUE(RunUntil(GS_LOSE_SCREEN));
    // Clearing first makes sure that the picture probed comes from this frame.
    ClearScreen();
    g_game.Frame();
    EXPECT_EQ(ScreenColour(320, 240), MenuColour("LooseScreen"));
    ASSERT_TRUE(RunUntil(GS_MENU, 101)) << "the lose screen waits 5 seconds";

    // After a lost game the menu shows its buttons; new game starts the chosen level again.
    g_mainMenu.openScreen = SCREEN_BUTTONS;
    // The log still holds the line from the first time the level was loaded, which would satisfy
    // the check below without a new start.
    ResetLog();
    // The selection is still on continue game from the first Down, so one Up reaches new game.
    Press(vk::Up);
    ASSERT_EQ(g_mainMenu.buttons[BUTTON_NEW_GAME].selected, 2);
    Press(vk::Return);
    ASSERT_TRUE(RunUntil(GS_PLAY));
    EXPECT_TRUE(LogHas(" 8 Loaded level 'Levels\\chosen.lvl'"));
    EXPECT_FALSE(LogHas(" 8 Loaded level 'Levels\\level01.lvl'"));
}
