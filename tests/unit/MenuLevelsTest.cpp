// The levels menu: reading "Levels.mnu" safely, moving and scrolling in both rows, choosing,
// drawing.
#include "menus/MenuLevels.h"

#include "menus/Progress.h"

#include "app/Game.h"
#include "core/Anim.h"
#include "engine/Controls.h"
#include "platform/KeyCodes.h"

#include "support/GlContext.h"
#include "unit/MenuFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

// One step of the levels menu per key, each released on its own.
void Keys(std::initializer_list<uint8_t> keys) {
    for (uint8_t key : keys) {
        // The menu acts on released keys, so a step needs no key going down first.
        g_controls.keyReleased[key] = 1;
        g_menuLevels.Update();
        // Must follow Update: here g_game takes over what the menu asked for in this step, so the
        // tests can look at stateIndex and levelFile straight after Keys. Called before Update, it
        // would leave the last key's choice waiting.
        g_game.TakeMenuRequests();
        // Without this the next step would see both keys, and Down followed by Right would no
        // longer be two separate moves.
        g_controls.keyReleased[key] = 0;
    }
}

std::vector<SMenuLevelFixture> Levels(int count) {
    std::vector<SMenuLevelFixture> levels;
    for (int i = 0; i < count; ++i) levels.push_back({1, "level" + std::to_string(i) + ".lvl"});
    return levels;
}

} // namespace

class LevelsMenu : public testing::Test {
protected:
    // The scratch folder has to exist before the pictures are written, since "." and the later
    // file names are relative to it. GS_MENU is entry 0 of the installed list, so a stateIndex of
    // 0 in the tests means that no level was started.
    void SetUp() override {
        EnsureGlContext();
        folder_ = std::make_unique<CScratchFolder>("levelsmenu");
        WriteMenuPictures(".");
        g_anims.Load("anims\\anims.ani");
        g_controls.Clear();
        g_game.InstallStates({GS_MENU, GS_MENU_FADE_OUT, GS_START_GAME});
    }
    void TearDown() override { folder_.reset(); }

    // Works on the one global menu: a second call replaces the worlds and puts the selection, both
    // scrolls and the focus back to their start, which the table tests rely on. The result is that
    // of MenuLevels' own Load, so wrap the call in ASSERT_TRUE when the test needs a readable
    // menu.
    static bool Load(const std::vector<SMenuWorldFixture>& worlds) {
        WriteFile("Levels.mnu", MakeLevelsMenu(worlds));
        g_menuLevels.SetUp();
        return g_menuLevels.Load();
    }

    // Held by pointer so that the folder is made in SetUp, after the GL context, and can be
    // dropped in TearDown.
    std::unique_ptr<CScratchFolder> folder_;
};

// The second level names pictures of worlds 3 and 4 instead of the defaults, which shows that the
// lookup follows the names in the file. Its folder and its locked flag must survive the reading
// too.
TEST_F(LevelsMenu, ReadsWorldsAndLevelsAndLooksTheirPicturesUp) {
    ASSERT_TRUE(
        Load({{1, {{1, "level01.lvl", "lvl_a", "lvl_i"}, {0, "Sub\\two.lvl", "w3_a", "w4_i"}}},
              {0, {}},
              {1, Levels(50)}}));
    const SMenuWorld& first = g_menuLevels.worlds[0];
    EXPECT_EQ(first.open, 1);
    EXPECT_EQ(first.levelCount, 2);
    EXPECT_EQ(first.activePicture, FindAnim("w0_a"));
    EXPECT_EQ(first.inactivePicture, FindAnim("w0_i"));
    EXPECT_STREQ(first.levels[1].levelFile.c_str(), "Sub\\two.lvl");
    EXPECT_STREQ(first.levels[1].activePictureName.c_str(), "w3_a");
    EXPECT_EQ(first.levels[1].activePicture, FindAnim("w3_a"));
    EXPECT_EQ(first.levels[1].inactivePicture, FindAnim("w4_i"));
    EXPECT_EQ(first.levels[1].open, 0);
    // Fifty levels is the largest count accepted; the damaged-file test below has 51 refused.
    EXPECT_EQ(g_menuLevels.worlds[2].levelCount, 50);
    // World 9 is not among the three given. MakeLevelsMenu writes it locked and empty, and it
    // still needs its picture because the menu draws locked worlds.
    EXPECT_EQ(g_menuLevels.worlds[9].inactivePicture, FindAnim("w9_i"));
    EXPECT_EQ(g_menuLevels.focusOnWorlds, 1);
    EXPECT_EQ(g_menuLevels.cursor, FindAnim("cnt_active"));
    EXPECT_EQ(g_menuLevels.rightArrowInactive, FindAnim("cnt_btn_right_inactive"));
}

TEST_F(LevelsMenu, LevelFileNamesMustStayInTheLevelsFolder) {
    // Two dots are refused as a whole path part, not as the start of a name, hence "..lvl" passes
    // and "sub/../../x.lvl" does not. Both kinds of slash count as separators. The length limit is
    // tested on both sides: with the 7 characters of "Levels\" in front, 248 make a path of 255
    // characters and 249 one of 256.
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"level01.lvl", true},
        {"world2\\level07.LVL", true},
        {"..lvl", true},
        {std::string(248, 'a'), true},
        {std::string(249, 'a'), false},
        {"", false},
        {"..\\Options.cfg", false},
        {"sub\\..\\..\\x.lvl", false},
        {"sub/../../x.lvl", false},
        {"..", false},
        {"\\etc\\passwd", false},
        {"/etc/passwd", false},
        {"C:\\x.lvl", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsLevelFileName(c.name.c_str()), c.accepted) << c.name;

    // A refused name is logged and its level cannot be started.
    ASSERT_TRUE(Load({{1, {{1, "..\\..\\secret.lvl"}, {1, "fine.lvl"}}}}));
    EXPECT_TRUE(LogHas(" 3 MenuLevels::Load refused level file '..\\..\\secret.lvl'"));
    // The refused level keeps its place as a locked entry, so the level after it stays at index 1.
    EXPECT_EQ(g_menuLevels.worlds[0].levelCount, 2);
    EXPECT_EQ(g_menuLevels.worlds[0].levels[0].open, 0);
    EXPECT_STREQ(g_menuLevels.worlds[0].levels[1].levelFile.c_str(), "fine.lvl");
    // Return works from the world row as well and goes for the selected level, here the refused
    // level 0.
    Keys({vk::Return});
    EXPECT_EQ(g_game.stateIndex, 0);
    // This name is not in the menu file written above, so it cannot have come from the menu.
    EXPECT_STREQ(g_game.levelFile, "Levels\\level01.lvl");
}

TEST_F(LevelsMenu, ADamagedFileKeepsTheWorldsReadWholeAndLocksTheRest) {
    // Nine empty worlds follow world 0 in the file. The 60 bytes cut off have to reach back past
    // them into world 0's levels, as this case expects no world to be kept.
    std::vector<uint8_t> truncated = MakeLevelsMenu({{1, Levels(3)}});
    truncated.resize(truncated.size() - 60);
    std::vector<uint8_t> longText = MakeLevelsMenu({{1, {{1, std::string(300, 'x')}}}});
    // World numbers in the log count from 0. A count of 40 is within the limit, but only two
    // levels are written, so reading runs on through the other worlds to the end of the file.
    // World 0 is then not whole and is dropped together with the two levels that were read.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* logLine;
        int keptWorlds; // read whole before the damage
    } cases[] = {
        {"51 levels", MakeLevelsMenu({{1, Levels(2)}, {1, Levels(51)}}),
         " 3 MenuLevels::Load world 1 has 51 levels", 1},
        {"a negative count", MakeLevelsMenu({{1, Levels(2)}, {}, {1, {}, -1}}),
         " 3 MenuLevels::Load world 2 has -1 levels", 2},
        {"a count beyond the file", MakeLevelsMenu({{1, Levels(2), 40}}),
         " 3 MenuLevels::Load ends early", 0},
        {"a cut file", truncated, " 3 MenuLevels::Load ends early", 0},
        {"a text of 300 characters", longText, " 3 MenuLevels::Load ends early", 0},
    };
    for (const auto& c : cases) {
        // Three cases expect the same "ends early" line; one left over from the case before would
        // let the next pass.
        ResetLog();
        WriteFile("Levels.mnu", c.bytes);
        g_menuLevels.SetUp();
        EXPECT_FALSE(g_menuLevels.Load()) << c.what;
        EXPECT_TRUE(LogHas(c.logLine)) << c.what;
        EXPECT_TRUE(LogHas(" 3 MenuLevels::Load failed")) << c.what;
        EXPECT_EQ(g_menuLevels.worlds[0].open, c.keptWorlds > 0 ? 1 : 0) << c.what;
        // The cases that keep world 0 write it with Levels(2), hence the 2.
        EXPECT_EQ(g_menuLevels.worlds[0].levelCount, c.keptWorlds > 0 ? 2 : 0) << c.what;
        // World 0 has been checked above, so the loop starts at 1 even when nothing was kept. With
        // two worlds kept it starts at 2.
        for (int w = std::max(c.keptWorlds, 1); w < MenuLevels::kWorlds; ++w) {
            EXPECT_EQ(g_menuLevels.worlds[w].open, 0) << c.what << " world " << w;
            EXPECT_EQ(g_menuLevels.worlds[w].levelCount, 0) << c.what << " world " << w;
        }
    }

    ResetLog();
    std::remove("Levels.mnu");
    g_menuLevels.SetUp();
    EXPECT_FALSE(g_menuLevels.Load());
    EXPECT_TRUE(LogHas(" 3 MenuLevels::Load failed"));
    // All ten worlds show their locked pictures, and nothing can be chosen.
    ClearScreen();
    // World pictures are 128 wide and start at x 40, so world 2 covers x 296 to 423 and the probe
    // at 300 lies in it. The probe at (40, 310) is above the 16 pixel high cursor that sits on
    // world 0 from y 288.
    g_menuLevels.Draw();
    EXPECT_EQ(ScreenColour(40, 310), MenuColour("w0_i"));
    EXPECT_EQ(ScreenColour(300, 300), MenuColour("w2_i"));
    // Down is refused by locked world 0, Right still moves on to world 1, and Return finds that
    // locked as well.
    Keys({vk::Down, vk::Right, vk::Return});
    EXPECT_EQ(g_menuLevels.focusOnWorlds, 1) << "a locked world keeps the focus";
    EXPECT_EQ(g_game.stateIndex, 0);
}

// Both rows show three entries. The scroll moves just far enough to keep the selection among them:
// five times Right gives world 5 with scroll 3, showing 3 to 5; three times Left then reaches
// world 2, which pulls the scroll back to 2. The largest scroll is the count less 3, so 7 for ten
// worlds and 4 for seven levels.
TEST_F(LevelsMenu, MovingScrollsAndClampsBothRows) {
    struct SState {
        int world, worldScroll, level, levelScroll, focusOnWorlds;
        bool operator==(const SState&) const = default;
    };
    // The cases depend on these places: world 0 has fewer levels than the row shows, world 1 has
    // enough to scroll, world 2 has levels but is locked, and world 3 is open without levels,
    // where a last index of count - 1 would be -1.
    const std::vector<SMenuWorldFixture> worlds = {
        {1, Levels(2)}, {1, Levels(7)}, {0, Levels(5)}, {1, {}},        {1, Levels(3)},
        {1, Levels(1)}, {1, Levels(1)}, {1, Levels(1)}, {1, Levels(1)}, {1, Levels(4)},
    };
    // Up and Down both switch between the rows, so some cases enter the level row with Up. In the
    // expected state, a final 1 means the focus is on the worlds.
    const struct {
        const char* what;
        std::vector<uint8_t> keys;
        SState expected;
    } cases[] = {
        {"right within the window", {vk::Right, vk::Right}, {2, 0, 0, 0, 1}},
        {"right past world 2 scrolls by one", {vk::Right, vk::Right, vk::Right}, {3, 1, 0, 0, 1}},
        {"world 9 is the last, scroll 7", std::vector<uint8_t>(14, vk::Right), {9, 7, 0, 0, 1}},
        {"left scrolls back when the selection leaves the window",
         {vk::Right, vk::Right, vk::Right, vk::Right, vk::Right, vk::Left, vk::Left, vk::Left},
         {2, 2, 0, 0, 1}},
        {"left stops at world 0", {vk::Left, vk::Left}, {0, 0, 0, 0, 1}},
        {"two levels: the level row stops at level 1 and never scrolls",
         {vk::Down, vk::Right, vk::Right, vk::Right},
         {0, 0, 1, 0, 0}},
        {"seven levels: the level row scrolls",
         {vk::Right, vk::Up, vk::Right, vk::Right, vk::Right, vk::Right},
         {1, 0, 4, 2, 0}},
        {"seven levels: the scroll stops at count - 3",
         {vk::Right, vk::Up, vk::Right, vk::Right, vk::Right, vk::Right, vk::Right, vk::Right,
          vk::Right, vk::Right},
         {1, 0, 6, 4, 0}},
        {"seven levels: left scrolls back",
         {vk::Right, vk::Up, vk::Right, vk::Right, vk::Right, vk::Right, vk::Right, vk::Right,
          vk::Left, vk::Left, vk::Left},
         {1, 0, 3, 3, 0}},
        {"changing the world resets the level and its scroll",
         {vk::Right, vk::Down, vk::Right, vk::Right, vk::Right, vk::Right, vk::Up, vk::Right},
         {2, 0, 0, 0, 1}},
        {"a locked world only clicks",
         {vk::Right, vk::Right, vk::Down, vk::Up, vk::Down},
         {2, 0, 0, 0, 1}},
        {"a world without levels keeps level 0",
         {vk::Right, vk::Right, vk::Right, vk::Down, vk::Right, vk::Left},
         {3, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Loading again puts the menu back to world 0, level 0, so the cases do not build on one
        // another.
        ASSERT_TRUE(Load(worlds));
        for (uint8_t key : c.keys) Keys({key});
        const SState state = {g_menuLevels.selectedWorld, g_menuLevels.worldScroll,
                              g_menuLevels.selectedLevel, g_menuLevels.levelScroll,
                              g_menuLevels.focusOnWorlds};
        EXPECT_EQ(state, c.expected) << c.what << ": got world " << state.world << " scroll "
                                     << state.worldScroll << ", level " << state.level << " scroll "
                                     << state.levelScroll << ", focus " << state.focusOnWorlds;
    }
}

TEST_F(LevelsMenu, EnterStartsOnlyAnOpenLevelOfAnOpenWorld) {
    const std::vector<SMenuWorldFixture> worlds = {
        {1, {{1, "first.lvl"}, {0, "locked.lvl"}}},
        {0, {{1, "behind_a_locked_world.lvl"}}},
    };
    ASSERT_TRUE(Load(worlds));
    // Down goes to the level row, Right to the locked level 1.
    Keys({vk::Down, vk::Right, vk::Return});
    EXPECT_EQ(g_game.stateIndex, 0) << "a locked level";
    // Back in the world row, Right selects world 1 and with it level 0. That level is open itself,
    // so it is the locked world that stops Space.
    Keys({vk::Up, vk::Right, vk::Space});
    EXPECT_EQ(g_game.stateIndex, 0) << "a locked world";
    EXPECT_STREQ(g_game.levelFile, "Levels\\level01.lvl");

    // Changing the world has put the level back to 0, so Return in the world row starts first.lvl
    // and not the locked level chosen before.
    Keys({vk::Left, vk::Return});
    EXPECT_STREQ(g_game.levelFile, "Levels\\first.lvl");
    EXPECT_EQ(g_game.CurrentState(), GS_MENU_FADE_OUT);
}

TEST_F(LevelsMenu, DrawsArrowsWorldsLevelsAndTheCursor) {
    std::vector<SMenuWorldFixture> worlds(10, SMenuWorldFixture{1, Levels(5)});
    // One locked world and one locked level, both inside the part shown below, put inactive
    // pictures next to active ones.
    worlds[4].open = 0;
    worlds[5].levels[3].open = 0;
    ASSERT_TRUE(Load(worlds));
    Keys({vk::Right, vk::Right, vk::Right, vk::Right, vk::Right}); // world 5, worlds 3..5 shown
    Keys({vk::Down, vk::Right, vk::Right, vk::Right});             // level 3, levels 1..3 shown
    ClearScreen();
    g_menuLevels.Draw();
    const int rowStart = 32 + 8; // the lower arrow's width and the margin
    // Pictures are checked 20 pixels in from their left edge, clear of the 16 pixel wide cursor.
    // The selected world 5 and level 3 both stand in the third place, 256 pixels along, so the
    // cursor is looked for at the lower left corner there. The arrows are 32 by 64, so x 8 to 39
    // and y 288 to 351 are opposite corners of one.
    const struct {
        int x, y;
        const char* picture;
    } probes[] = {
        // The focus is on the levels: the upper arrow is inactive, the lower one active.
        {8, 288, "cnt_btn_left_inactive"},   {39, 351, "cnt_btn_left_inactive"},
        {600, 288, "cnt_btn_left_inactive"}, {631, 351, "cnt_btn_left_inactive"},
        {8, 64, "cnt_btn_left_active"},      {600, 64, "cnt_btn_left_active"},
        {rowStart + 20, 300, "w3_a"},        {rowStart + 128 + 20, 300, "w4_i"},
        {rowStart + 256 + 20, 300, "w5_a"},  {rowStart + 256, 288, "cnt_active"},
        {rowStart + 20, 80, "lvl_a"},        {rowStart + 256 + 20, 80, "lvl_i"},
        {rowStart + 256, 64, "cnt_active"},
    };
    for (const auto& p : probes)
        EXPECT_EQ(ScreenColour(p.x, p.y), MenuColour(p.picture))
            << p.picture << " " << p.x << "," << p.y;

    // Over a locked world there is no level row.
    Keys({vk::Up, vk::Left});
    // World 4 is still within the part shown, so the scroll stays at 3 and its picture stays in
    // the second place.
    ClearScreen();
    g_menuLevels.Draw();
    EXPECT_EQ(ScreenColour(rowStart + 128 + 20, 300), MenuColour("w4_i"));
    EXPECT_EQ(ScreenColour(rowStart + 20, 80), (SColour{0, 0, 0}));
    // The arrow of the lower row is still drawn, in its inactive look.
    EXPECT_EQ(ScreenColour(8, 64), MenuColour("cnt_btn_left_inactive"));
}

// A row without the focus starts from frame 0 at each Draw and ends at 1, however often it is
// drawn. The row with the focus counts on from where it was: the level cursor stands at 1 when
// Down arrives, and two draws bring it to 3.
TEST_F(LevelsMenu, TheCursorAnimatesOnlyInTheRowWithTheFocus) {
    ASSERT_TRUE(Load({{1, Levels(3)}}));
    for (int i = 0; i < 3; ++i) g_menuLevels.Draw();
    EXPECT_EQ(g_menuLevels.worldCursorFrame, 3);
    EXPECT_EQ(g_menuLevels.levelCursorFrame, 1) << "frame 0 shown, then stepped";
    Keys({vk::Down});
    for (int i = 0; i < 2; ++i) g_menuLevels.Draw();
    EXPECT_EQ(g_menuLevels.worldCursorFrame, 1);
    EXPECT_EQ(g_menuLevels.levelCursorFrame, 3);
}

// The levels reached are remembered in Progress.txt and open in the menu on
// every later start.
TEST_F(LevelsMenu, ReachedLevelsOpenAndStayOpenAcrossRuns) {
    const std::vector<SMenuWorldFixture> campaign = {{1, {{1, "level01.lvl"}, {0, "level02.lvl"}}},
                                                     {0, {{0, "level03.lvl"}}}};
    ASSERT_TRUE(Load(campaign));
    g_progress.Load(); // no file: nothing remembered
    g_progress.OpenInMenu();
    EXPECT_EQ(g_menuLevels.worlds[1].open, 0);

    // Reach opens the level in the loaded menu at once, together with its world, without another
    // OpenInMenu.
    g_progress.Reach("Levels\\LEVEL03.lvl"); // by its path, in any case
    g_progress.Reach("levels/level02.lvl");
    g_progress.Reach("Levels\\elsewhere.lvl"); // not in the menu: not remembered
    EXPECT_EQ(g_menuLevels.worlds[1].open, 1);
    EXPECT_EQ(g_menuLevels.worlds[1].levels[0].open, 1);
    const std::string saved = ReadFile("Progress.txt");
    // Names are saved as the menu file spells them, without the folder, in the order reached and
    // not in menu order.
    EXPECT_NE(saved.find("\nlevel03.lvl\nlevel02.lvl\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("elsewhere"), std::string::npos);

    // The next run: the menu file opens only level 1, the progress the rest.
    ASSERT_TRUE(Load(campaign));
    g_progress.Load();
    // Has to follow the loading of the menu, which has just locked these levels again from the
    // file.
    g_progress.OpenInMenu();
    EXPECT_EQ(g_menuLevels.worlds[0].levels[1].open, 1);
    EXPECT_EQ(g_menuLevels.worlds[1].open, 1);
    EXPECT_EQ(g_menuLevels.worlds[1].levels[0].open, 1);
}

TEST_F(LevelsMenu, ADamagedProgressFileRemembersOnlyWhatItNamesWhole) {
    const std::vector<SMenuWorldFixture> campaign = {
        {1, {{1, "level01.lvl"}, {0, "level02.lvl"}, {0, "level03.lvl"}}}};
    // A line counts when it is a whole level name of the menu; lines that are not are passed over,
    // and good ones beside them still open their levels. The oversized file is dropped as a whole,
    // even though it ends in a good name. The first text holds a zero byte, so its length is
    // given.
    const struct {
        const char* what;
        std::string text;
        int opened; // levels open after loading, level01 included
    } cases[] = {
        {"garbage", std::string("\x89PNG\0\x01\xff level02.lvl", 17), 1},
        {"cut in a name", "level02.lvl\r\nlevel0", 2},
        {"names outside the menu", "../../etc/passwd\nlevel03.lvl\n", 2},
        {"larger than any campaign", std::string(70000, 'x') + "\nlevel02.lvl\n", 1},
        {"a folder", "", 1},
    };
    for (const auto& c : cases) {
        // The case before may have left a file or a folder of this name; whichever call does not
        // apply just fails.
        std::remove("Progress.txt");
        rmdir("Progress.txt");
        if (std::string(c.what) == "a folder")
            mkdir("Progress.txt", 0755);
        else
            WriteFile("Progress.txt", c.text);
        ASSERT_TRUE(Load(campaign));
        g_progress.Load();
        g_progress.OpenInMenu();
        int opened = 0;
        // Open flags are 0 or 1, so the sum is the number of open levels. The menu file itself
        // opens level01, which makes 1 the least.
        for (int l = 0; l < 3; ++l) opened += g_menuLevels.worlds[0].levels[l].open;
        EXPECT_EQ(opened, c.opened) << c.what;
    }
    rmdir("Progress.txt");
}

TEST_F(LevelsMenu, TheDemoRemembersNothing) {
    ASSERT_TRUE(Load({{1, {{1, "level01.lvl"}, {0, "level02.lvl"}}}}));
    g_progress.remember = false;
    g_progress.Reach("Levels\\level02.lvl");
    // g_progress is shared by the tests, so the flag must be set back before anything can end this
    // one.
    g_progress.remember = true;
    EXPECT_EQ(g_menuLevels.worlds[0].levels[1].open, 0);
    struct stat st;
    // A stat that fails shows that no progress file was written.
    EXPECT_NE(stat("Progress.txt", &st), 0);
}
