// The thing catalogue and the things lying in cells.
#include "runtime/ThingMgr.h"

#include "core/Anim.h"
#include "world/World.h"

#include "support/DataFixtures.h"
#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/stat.h>

#include <memory>

namespace {

// Builds a scratch data folder of tiny one-colour images, an animation library and a thing
// catalogue, then checks how things are loaded, looked up and drawn. SetUp works in order: GL
// context, folder, images, and the library last, because the catalogue's things are tied to
// animations by name. LoadThings then writes a catalogue and loads it into g_things, which the
// tests ask by slot or name. g_anims, g_things and g_world are globals, so a test has to load or
// reset what it relies on.
class Things : public testing::Test {
protected:
    void SetUp() override {
        EnsureGlContext();
        folder_ = std::make_unique<CScratchFolder>("things");
        mkdir("anims", 0755);
        mkdir("images", 0755);
        mkdir("Levels", 0755);
        // The red value tells which image was drawn: 40, 80 and 120 are the gem's three frames,
        // 200 the armed mine and 250 the disarmed one.
        const struct {
            const char* image;
            uint8_t red;
        } shades[] = {
            {"a.tga", 40}, {"b.tga", 80}, {"c.tga", 120}, {"on.tga", 200}, {"off.tga", 250}};
        for (const auto& shade : shades) {
            std::vector<uint8_t> tga = MakeTga(2, 2, 32, 0);
            // Four pixels for the 2 x 2 image, each stored as blue, green, red, alpha.
            for (int p = 0; p < 4; ++p) tga.insert(tga.end(), {0, 0, shade.red, 255});
            WriteFile(std::string("images/") + shade.image, tga);
        }
        SAnimFixture gem{"ThingGem", 3};
        gem.images = {"a.tga", "b.tga", "c.tga"};
        SAnimFixture on{"MineActive", 1};
        on.image = "on.tga";
        SAnimFixture off{"MineInActive", 1};
        off.image = "off.tga";
        WriteFile("anims/anims.ani", MakeAnimLibrary({gem, on, off}));
        g_anims.Load("anims\\anims.ani");
    }
    void TearDown() override { folder_.reset(); }

    static void LoadThings(const std::vector<uint8_t>& bytes) {
        WriteFile("Levels/things.thx", bytes);
        // Cleared just before the load, so that log checks see only the lines of this load.
        ResetLog();
        g_things.Load("Levels\\things.thx");
    }

    std::unique_ptr<CScratchFolder> folder_;
};

} // namespace

TEST_F(Things, EveryFieldIsReadAndTheLaidMineComesLast) {
    SThingFixture drill{"PowerDrill", "ThingGem"};
    drill.digLevel = 50;
    drill.flags[1] = 1;  // bomb
    drill.flags[11] = 7; // weather: any byte but 0 is set
    // Code 3 sets letterT and no other letter; code 6 further down sets none.
    drill.letter = 3;
    drill.toolbox = 1;
    drill.points = 250;
    SThingFixture plain{"Plain", "ThingGem"};
    plain.letter = 6;
    SThingFixture none{"None", "ThingGem"};
    none.hammerLevel = -20;
    LoadThings(MakeThingCatalogue({drill, plain, none}));
    // Three things come from the file in slots 0 to 2, and the load itself adds the mine in slot
    // 3.
    ASSERT_EQ(g_things.Count(), 4);
    const SThing& d = *g_things.At(0);
    EXPECT_EQ(d.digLevel, 50);
    EXPECT_TRUE(d.bomb && d.weather && d.toolbox);
    EXPECT_FALSE(d.baseball || d.blast || d.mine || d.storm);
    EXPECT_TRUE(d.letterT);
    EXPECT_FALSE(d.letterE || d.letterX || d.letterR || d.letterA);
    EXPECT_EQ(d.points, 250);
    EXPECT_EQ(d.anim, FindAnim("ThingGem"));
    EXPECT_TRUE(d.droppable);
    const SThing& p = *g_things.At(1);
    EXPECT_FALSE(p.letterE || p.letterX || p.letterT || p.letterR || p.letterA)
        << "letter code 6 is none";
    EXPECT_EQ(g_things.At(2)->hammerLevel, -20);
    const SThing& mine = *g_things.At(3);
    EXPECT_STREQ(mine.name.c_str(), "MineActive");
    EXPECT_FALSE(mine.droppable);
    EXPECT_EQ(mine.anim, FindAnim("MineActive"));
    EXPECT_EQ(mine.anim2, FindAnim("MineInActive"));
    EXPECT_EQ(mine.points, 100);
    // The mine uses another animation, so only the three things from the file are counted.
    EXPECT_EQ(LogCount(" 4 Thing ThingGem"), 3);

    // Comparing addresses shows that Find ignores case and answers the slot itself, not a copy.
    EXPECT_EQ(g_things.Find("powerdrill"), &d);
    EXPECT_EQ(g_things.Find("MINEACTIVE"), &mine);
    ResetLog();
    EXPECT_EQ(g_things.Find("Nothing"), &d) << "an unknown name answers the first slot";
    EXPECT_TRUE(LogHas("25 ThingMgr.Find::not found: NOTHING"));
}

TEST_F(Things, DamagedOrMissingCataloguesKeepWhatIsWhole) {
    g_things.Load("Levels\\missing.thx");
    EXPECT_EQ(g_things.Count(), 1) << "only the laid mine";
    // With no file the mine sits in slot 0, so it is also the answer for an unknown name.
    EXPECT_EQ(g_things.Find("Bomb"), g_things.At(0));

    const std::vector<SThingFixture> two = {{"First", "ThingGem"}, {"Second", "ThingGem"}};
    std::vector<uint8_t> cut = MakeThingCatalogue(two);
    // Five bytes off the end spoil only the last record: one whole thing and the mine make 2.
    cut.resize(cut.size() - 5);
    LoadThings(cut);
    ASSERT_EQ(g_things.Count(), 2);
    EXPECT_STREQ(g_things.At(0)->name.c_str(), "First");
    EXPECT_STREQ(g_things.At(1)->name.c_str(), "MineActive");
    EXPECT_TRUE(LogHas(" 3 CThingMgr::Load kept 1 of 2 things of Levels\\things.thx"));

    // The second argument replaces the true count of 2. Too large a count stops at the end of the
    // data, a negative one reads nothing.
    LoadThings(MakeThingCatalogue(two, 0x7FFFFFFF));
    EXPECT_EQ(g_things.Count(), 3) << "a huge count reads what the file holds";
    LoadThings(MakeThingCatalogue(two, -4));
    EXPECT_EQ(g_things.Count(), 1);

    std::vector<SThingFixture> many(1100, SThingFixture{"T", "ThingGem"});
    LoadThings(MakeThingCatalogue(many));
    EXPECT_EQ(g_things.Count(), CThingMgr::kSlots) << "1023 things and the laid mine";
    EXPECT_STREQ(g_things.At(CThingMgr::kSlots - 1)->name.c_str(), "MineActive");
}

TEST_F(Things, ThingsInCellsKeepTheirOwnPhaseAndAMineShowsWhetherItIsArmed) {
    LoadThings(MakeThingCatalogue({{"Gem", "ThingGem"}}));
    SCell& first = g_world.grid.At(2, 5);
    SCell& second = g_world.grid.At(4, 5);
    SCell& mine = g_world.grid.At(6, 5);
    for (SCell* cell : {&first, &second, &mine}) {
        *cell = SCell{};
        cell->hasItem = true;
        cell->item = g_things.Find("Gem");
    }
    second.itemFrame = 2;
    mine.item = g_things.Find("MineActive");
    mine.isMine = true;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    const int y = 384 - 32 * 5 + 16;
    const struct {
        bool armed;
        int first, second, mine;
    } frames[] = {{false, 40, 120, 250}, {true, 80, 40, 200}, {false, 120, 80, 250}};
    for (const auto& f : frames) {
        mine.mineArmed = f.armed;
        ClearScreen();
        ShowAndDraw([](CPicture& shown) { g_world.ShowCellItems(shown); });
        EXPECT_EQ(PixelAt(2 * 32 + 16, y).r, f.first);
        EXPECT_EQ(PixelAt(4 * 32 + 16, y).r, f.second);
        EXPECT_EQ(PixelAt(6 * 32 + 16, y).r, f.mine) << "armed " << f.armed;
    }
}
