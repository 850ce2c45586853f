// The records of the levels won: kept per measure, saved in Records.txt and
// read back leniently, shown in the levels menu and on the results screen.
#include "menus/Records.h"

#include "core/Anim.h"
#include "engine/Font.h"
#include "menus/MenuLevels.h"
#include "menus/ScoreScreen.h"

#include "support/GlContext.h"
#include "unit/MenuFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

const std::vector<SMenuWorldFixture> kCampaign = {
    {1, {{1, "level01.lvl"}, {1, "level02.lvl"}, {0, "level03.lvl"}}}, {0, {{0, "level04.lvl"}}}};

struct SExpected {
    int32_t time, score, lives;
    const char* date;
};

void ExpectRecord(const char* level, const SExpected& e, const std::string& what) {
    const SLevelRecord* record = g_records.Find(level);
    ASSERT_NE(record, nullptr) << what;
    EXPECT_EQ(record->timeFrames, e.time) << what;
    EXPECT_EQ(record->score, e.score) << what;
    EXPECT_EQ(record->livesLost, e.lives) << what;
    EXPECT_STREQ(record->date, e.date) << what;
}

bool Exists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0;
}

} // namespace

class Records : public testing::Test {
protected:
    void SetUp() override {
        EnsureGlContext();
        folder_ = std::make_unique<CScratchFolder>("records");
        WriteMenuPictures(".");
        g_anims.Load("anims\\anims.ani");
        WriteFile("Levels.mnu", MakeLevelsMenu(kCampaign));
        g_menuLevels.SetUp();
        ASSERT_TRUE(g_menuLevels.Load());
        g_records.Load();
    }
    void TearDown() override { folder_.reset(); }

    std::unique_ptr<CScratchFolder> folder_;
};

TEST_F(Records, EachMeasureKeepsItsBestAndTheDateOfTheLatestRecord) {
    const struct {
        const char* what;
        int32_t time, score, lives;
        const char* date;
        SRecordsFallen fallen;
        SExpected record;
    } wins[] = {
        {"the first win sets them all",
         1800,
         500,
         2,
         "2026-01-01",
         {true, true, true},
         {1800, 500, 2, "2026-01-01"}},
        {"worse every way keeps them",
         1900,
         400,
         3,
         "2026-01-02",
         {false, false, false},
         {1800, 500, 2, "2026-01-01"}},
        {"the same again is no record",
         1800,
         500,
         2,
         "2026-01-03",
         {false, false, false},
         {1800, 500, 2, "2026-01-01"}},
        {"faster only",
         1700,
         100,
         4,
         "2026-01-04",
         {true, false, false},
         {1700, 500, 2, "2026-01-04"}},
        {"a higher score only",
         2500,
         900,
         4,
         "2026-01-05",
         {false, true, false},
         {1700, 900, 2, "2026-01-05"}},
        {"no life lost only",
         3000,
         0,
         0,
         "2026-01-06",
         {false, false, true},
         {1700, 900, 0, "2026-01-06"}},
    };
    for (const auto& win : wins) {
        const SRecordsFallen fallen =
            g_records.Win("Levels\\level01.lvl", win.time, win.score, win.lives, win.date);
        EXPECT_EQ(fallen.time, win.fallen.time) << win.what;
        EXPECT_EQ(fallen.score, win.fallen.score) << win.what;
        EXPECT_EQ(fallen.lives, win.fallen.lives) << win.what;
        ExpectRecord("level01.lvl", win.record, win.what);
    }
    EXPECT_EQ(g_records.Find("level02.lvl"), nullptr) << "another level keeps its own";
    EXPECT_EQ(LogCount(" 4 New record for level01.lvl: 1700 frames, score 900, 0 lives lost"), 1);
}

// A later run reads back what an earlier one saved.
TEST_F(Records, TheRecordsSurviveARestart) {
    g_records.Win("Levels\\LEVEL02.lvl", 1234, 12340, 1, "2026-12-30"); // in any case
    g_records.Win("levels/level01.lvl", 99, 0, 0, "2027-01-02");
    g_records.Win("Levels\\elsewhere.lvl", 10, 10, 0, "2027-01-02"); // not in the menu
    const std::string saved = ReadFile("Records.txt");
    EXPECT_EQ(saved.substr(saved.find('\n') + 1),
              "1234 12340 1 2026-12-30 level02.lvl\n99 0 0 2027-01-02 level01.lvl\n");
    EXPECT_EQ(saved[0], '#');

    g_records = CRecords();
    g_records.Load();
    ExpectRecord("level02.lvl", {1234, 12340, 1, "2026-12-30"}, "level 2");
    ExpectRecord("level01.lvl", {99, 0, 0, "2027-01-02"}, "level 1");
    EXPECT_EQ(g_records.Find("elsewhere.lvl"), nullptr);
    EXPECT_FALSE(g_records.Win("Levels\\level02.lvl", 1300, 100, 1, "2027-02-02").Any())
        << "the records read back are the ones to beat";
}

TEST_F(Records, ADamagedFileKeepsOnlyTheLinesItHoldsWhole) {
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> won; // in the menu's order
    } cases[] = {
        {"whole lines, CR LF and a heading",
         "# heading\r\n10 0 0 2026-01-01 level01.lvl\r\n20 5 1 2026-01-01 level03.lvl",
         {"level01.lvl", "level03.lvl"}},
        {"a line cut short", "10 0 0 2026-01-01 level01.lvl\n20 5 1 2026-0", {"level01.lvl"}},
        {"fields that are not numbers or dates",
         "x 0 0 2026-01-01 level01.lvl\n10 0 0 26-1-1 level02.lvl\n10 -5 0 2026-01-01 "
         "level03.lvl\n",
         {}},
        {"a time of no frames, too many lives, a number too large",
         "0 0 0 2026-01-01 level01.lvl\n10 0 5000 2026-01-01 level02.lvl\n"
         "10 99999999999 0 2026-01-01 level03.lvl\n",
         {}},
        {"a level outside the menu, then a second line for one level",
         "10 0 0 2026-01-01 ../../etc/passwd\n10 0 0 2026-01-01 level02.lvl\n"
         "5 0 0 2026-01-01 level02.lvl\n",
         {"level02.lvl"}},
        {"garbage", std::string("\x89PNG\0\x01\xff 10 0 0 2026-01-01 level01.lvl", 37), {}},
        {"larger than any campaign",
         std::string(70000, 'x') + "\n10 0 0 2026-01-01 level01.lvl\n",
         {}},
        {"a folder", "", {}},
    };
    for (const auto& c : cases) {
        std::remove("Records.txt");
        rmdir("Records.txt");
        if (std::string(c.what) == "a folder")
            mkdir("Records.txt", 0755);
        else
            WriteFile("Records.txt", c.text);
        g_records.Load();
        std::vector<std::string> won;
        for (const char* level : {"level01.lvl", "level02.lvl", "level03.lvl", "level04.lvl"})
            if (g_records.Find(level)) won.push_back(level);
        EXPECT_EQ(won, c.won) << c.what;
    }
    rmdir("Records.txt");
    WriteFile("Records.txt", "10 0 0 2026-01-01 level02.lvl\n5 0 0 2026-01-01 LEVEL02.lvl\n");
    g_records.Load();
    ExpectRecord("level02.lvl", {10, 0, 0, "2026-01-01"}, "the first line of a level counts");
}

TEST_F(Records, TheDemoRecordsNothing) {
    g_records.remember = false;
    EXPECT_FALSE(g_records.Win("Levels\\level01.lvl", 100, 100, 0, "2026-01-01").Any());
    g_records.remember = true;
    EXPECT_EQ(g_records.Find("level01.lvl"), nullptr);
    EXPECT_FALSE(Exists("Records.txt"));
}

class RecordsShown : public Records {
protected:
    void SetUp() override {
        Records::SetUp();
        // A glyph sheet that is white everywhere: every glyph is a lit square.
        WriteFile("font.tga", MakeTga(256, 256, 32, 256 * 256 * 4, 0xFF));
        g_font.Build();
    }
};

namespace {

// Whether any pixel of the rows from y0 to y1 (y up) is lit.
bool LitBetween(int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < 640; x += 3)
            if (ScreenColour(x, y) != SColour{0, 0, 0}) return true;
    return false;
}

} // namespace

TEST_F(RecordsShown, TheLevelsMenuTellsTheWonLevelsOfAWorldAndTheRecordsOfALevel) {
    g_records.Win("Levels\\level01.lvl", 1760, 12340, 0, "2026-12-30");
    g_records.Win("Levels\\level02.lvl", 20 * 61, 5, 2, "2027-01-02");
    const struct {
        int world, level;
        bool focusOnWorlds;
        const char* title;
        const char* line;
    } cases[] = {
        {0, 0, true, "2 of 3 won", ""},
        {1, 0, true, "0 of 1 won", ""},
        {2, 0, true, "", ""}, // no levels
        {0, 0, false, "Best 01:28 - 12,340 points", "No life lost - 2026-12-30"},
        {0, 1, false, "Best 01:01 - 5 points", "Fewest lives lost 2 - 2027-01-02"},
        {0, 2, false, "Not won yet", ""},
    };
    for (const auto& c : cases) {
        g_menuLevels.selectedWorld = c.world;
        g_menuLevels.selectedLevel = c.level;
        g_menuLevels.focusOnWorlds = c.focusOnWorlds;
        g_menuLevels.RefreshInfo();
        EXPECT_STREQ(g_menuLevels.infoTitle, c.title) << c.world << "/" << c.level;
        EXPECT_STREQ(g_menuLevels.infoLine, c.line) << c.world << "/" << c.level;
        ClearScreen();
        g_menuLevels.Draw();
        // Under the lower row of pictures, which begins at 64.
        EXPECT_EQ(LitBetween(0, 60), c.title[0] != '\0') << c.world << "/" << c.level;
    }
    // A record falling while the selection stays is shown at once.
    g_records.Win("Levels\\level03.lvl", 100, 1, 0, "2027-01-03");
    g_menuLevels.RefreshInfo();
    EXPECT_STREQ(g_menuLevels.infoTitle, "Best 00:05 - 1 points");
}

TEST_F(RecordsShown, TheResultsScreenSaysNewRecordWithTheMeasuresThatFell) {
    g_scoreScreen.Init();
    const struct {
        SRecordsFallen fallen;
        const char* line;
    } cases[] = {
        {{true, true, true}, "Best time, best score, fewest lives lost"},
        {{false, true, false}, "Best score"},
        {{true, false, true}, "Best time, fewest lives lost"},
        {{false, false, false}, ""},
    };
    for (const auto& c : cases) {
        g_scoreScreen.ShowNewRecord(c.fallen);
        EXPECT_STREQ(g_scoreScreen.newRecordLine, c.line);
        ClearScreen();
        g_scoreScreen.Draw(1500, 10, 2, 30);
        // Under the tally, in the band the backdrop leaves black.
        EXPECT_EQ(LitBetween(0, 60), c.line[0] != '\0') << c.line;
    }
}
