// The enemy catalogue: reading "Levels\enemy.en", finding types, damaged files.
#include "core/EnemyFile.h"
#include "unit/EnemyFixtures.h"

namespace {

// Extends the enemy world with two animations whose widths differ from a cell's 32 pixels, and
// with a loader that needs no level.
class EnemyMgr : public EnemyWorld {
public:
    void SetUp() override {
        EnemyWorld::SetUp();
        std::vector<SAnimFixture> anims = Anims();
        anims.push_back({"Narrow", 1, true, 20, 40});
        anims.push_back({"Wide", 1, true, 33, 40});
        // The base class has already written and loaded its own library. The longer list replaces
        // that file, so both the load and InitEffects are run again.
        WriteFile("anims/anims.ani", MakeAnimLibrary(anims));
        g_anims.Load("anims\\anims.ani");
        g_world.InitEffects();
    }

    static void LoadTypes(const std::vector<uint8_t>& bytes) {
        WriteFile("Levels/enemy.en", bytes);
        // The log is cleared just before the load, so the checks see its opening line and then
        // only what this catalogue reports.
        ResetLog();
        g_enemyTypes.Load("Levels\\enemy.en");
    }
};

int LinesStartingWith(const std::string& prefix) {
    int count = 0;
    // Searching backwards from position 0 can match only at the start of the line, and the
    // comparison adds 1 or 0.
    for (const std::string& line : LogLines()) count += line.rfind(prefix, 0) == 0;
    return count;
}

} // namespace

TEST_F(EnemyMgr, TypesAreFoundByTheirBareNameInAnyCase) {
    SEnemyTypeFixture first = Type("Walker");
    SEnemyTypeFixture crawler = Type("Monsters\\Deep\\Crawler");
    LoadTypes(MakeEnemyCatalogue({first, crawler}));
    ASSERT_EQ(g_enemyTypes.Count(), 2);
    // The stored name carries a path, \"Monsters\\Deep\\Crawler\", but the search compares only
    // its last part and ignores case.
    SEnemyType* found = g_enemyTypes.FindEnemy("cRaWlEr");
    EXPECT_EQ(found, g_enemyTypes.At(1));
    EXPECT_STREQ(found->name.c_str(), "CRAWLER") << "names are upper-cased in place by the search";
    EXPECT_EQ(g_enemyTypes.FindEnemy("Nobody"), g_enemyTypes.At(0))
        << "an unknown name gets the first type";
    EXPECT_TRUE(LogHas("25 FindEnemy::Not found: Nobody"));
}

TEST_F(EnemyMgr, CirclesKeepTheirRadiusAndAnimationsAreCentredInACell) {
    SEnemyTypeFixture type = Type("Walker");
    // The file gives each circle as radius, x, y. The first triple is therefore radius 10 at (16,
    // 20), the second radius 4 at (0, 32).
    type.points = {10, 16, 20, 4, 0, 32};
    type.anims[1] = "Narrow";
    type.anims[2] = "Wide";
    LoadTypes(MakeEnemyCatalogue({type}));
    const SControlPoints& points = g_enemyTypes.At(0)->hitPoints;
    ASSERT_EQ(points.count, 2);
    EXPECT_EQ(points.points[0].x, 16);
    EXPECT_EQ(points.points[0].y, 20);
    EXPECT_FLOAT_EQ(points.points[0].radius, 10.0f);
    EXPECT_FLOAT_EQ(points.points[1].radius, 4.0f);
    // A picture 20 pixels wide leaves 12 of a cell's 32, half of them on each side. One of 33
    // pixels must not get a negative offset.
    EXPECT_EQ(FindAnim("Narrow")->xOffset, 6);
    EXPECT_EQ(FindAnim("Wide")->xOffset, 0);

    type.points.clear();
    // One circle more than the 512 that are kept. The last is dropped with a single log line and
    // the type itself stays usable.
    for (int i = 0; i < 513; ++i) type.points.insert(type.points.end(), {8, i, 0});
    LoadTypes(MakeEnemyCatalogue({type}));
    EXPECT_EQ(g_enemyTypes.At(0)->hitPoints.count, 512);
    EXPECT_EQ(LogCount(" 3 SControlPoints::Add reached maximum"), 1);
}

TEST_F(EnemyMgr, DropEntriesAreLoggedInFileOrderBeforeTheLoadedLine) {
    SEnemyTypeFixture rich = Type("Rich");
    rich.drops = {{"Coin", 50}, {"Gem", 10}};
    SEnemyTypeFixture poor = Type("Poor");
    poor.drops = {{"Stone", 90}};
    // The things must be loaded before the enemy types, because loading a type turns its drop
    // names into pointers to things. The catalogue spells \"gem\" in lower case while the drop
    // asks for \"Gem\".
    WriteFile("Levels/things.thx",
              MakeThingCatalogue({{"Coin", "Coin"}, {"gem", "Gem"}, {"Stone", "Stone"}}));
    g_things.Load("Levels\\things.thx");
    LoadTypes(MakeEnemyCatalogue({rich, poor}));
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{" 4 Start of log file.", " 4 Enemy=Rich powerup=Coin",
                                        " 4 Enemy=Rich powerup=Gem", " 4 Enemy=Poor powerup=Stone",
                                        "10 CEnemyMgr loaded Levels\\enemy.en"}));
    EXPECT_EQ(g_enemyTypes.At(0)->dropEntryCount, 2);
    EXPECT_EQ(g_enemyTypes.At(0)->drops[1].chance, 10);
    EXPECT_EQ(g_enemyTypes.At(0)->drops[1].thing, g_things.At(1))
        << "things are found in any letter case";
    EXPECT_EQ(g_enemyTypes.At(1)->drops[0].thing, g_things.At(2));
}

TEST_F(EnemyMgr, AMissingCatalogueLeavesLevelsWithoutEnemies) {
    // SetUp writes no enemy catalogue into the fresh folder, so this load finds no file. It still
    // ends with the usual loaded line, and the count of 0 is what tells the difference.
    ResetLog();
    g_enemyTypes.Load("Levels\\enemy.en");
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{" 4 Start of log file.", "10 Cannon load Levels\\enemy.en",
                                        "10 CEnemyMgr loaded Levels\\enemy.en"}));
    EXPECT_EQ(g_enemyTypes.Count(), 0);
    // The fallback to the first type needs a first type; an empty catalogue gives null.
    EXPECT_EQ(g_enemyTypes.FindEnemy("Walker"), nullptr);

    SLevelFixture level = SLevelFixture::Floor();
    level.enemies = {At(3, 10, "Walker"), At(5, 10, "Walker")};
    WriteFile("Levels/test.lvl", level.Bytes());
    ASSERT_TRUE(g_world.LoadLevel("Levels\\test.lvl"));
    // Two placed enemies and twenty spare slots. The placed ones keep their slots but stay
    // inactive, as they have no type.
    EXPECT_EQ(g_world.enemies.count, 22);
    for (int slot = 0; slot < 22; ++slot) EXPECT_FALSE(E(slot).active) << slot;
    g_world.Reset(true);
    EXPECT_EQ(g_enemyPopulation.UpdateEnemies(), 0);
    g_world.Update();
    EXPECT_TRUE(g_world.teleport.open) << "nothing to beat: the exit opens";
}

TEST_F(EnemyMgr, MoreThanTwoHundredFiftySixDropsKeepTheFirstAndTheFileInStep) {
    SEnemyTypeFixture greedy = Type("Greedy");
    // The chance repeats every 100 entries, so the last one kept, number 255, must carry 255 % 100
    // = 55.
    for (int i = 0; i < 300; ++i) greedy.drops.push_back({"T" + std::to_string(i), i % 100});
    SEnemyTypeFixture after = Type("After");
    after.lives = 7;
    LoadTypes(MakeEnemyCatalogue({greedy, after}));
    ASSERT_EQ(g_enemyTypes.Count(), 2);
    EXPECT_EQ(g_enemyTypes.At(0)->dropEntryCount, 256);
    EXPECT_EQ(g_enemyTypes.At(0)->drops[255].chance, 55);
    EXPECT_EQ(LinesStartingWith(" 4 Enemy=Greedy powerup="), 256);
    EXPECT_TRUE(LogHas(" 4 Enemy=Greedy powerup=T255"));
    EXPECT_FALSE(LogHas(" 4 Enemy=Greedy powerup=T256"));
    // The 44 surplus entries still have to be read past. Otherwise the next type would start in
    // the middle of this drop list.
    EXPECT_EQ(g_enemyTypes.At(1)->lives, 7) << "the next type is read where it starts";
}

TEST_F(EnemyMgr, ADropListBeyondTheLimitEndsTheCatalogueThere) {
    SEnemyTypeFixture flood = Type("Flood");
    // Unlike 300 entries, which are cut to 256, a count above kMaxEnemyDrops ends the reading. The
    // type that has it is discarded, and so is the valid one behind it.
    flood.drops.assign(kMaxEnemyDrops + 1, {"T", 1});
    LoadTypes(MakeEnemyCatalogue({Type("First"), flood, Type("After")}));
    EXPECT_EQ(g_enemyTypes.Count(), 1);
    EXPECT_TRUE(LogHas(" 3 CEnemyMgr::Load kept 1 of 3 types of Levels\\enemy.en"));
}

TEST_F(EnemyMgr, NegativeCountsReadAsNothing) {
    SEnemyTypeFixture odd = Type("Odd");
    // A negative count must be taken as zero before it is used to step through the file, or the
    // type that follows would be read from the wrong place.
    odd.pointCountOverride = -3;
    odd.dropEntryCountOverride = -2;
    odd.dropCount = -7;
    SEnemyTypeFixture after = Type("After");
    after.lives = 3;
    LoadTypes(MakeEnemyCatalogue({odd, after}));
    ASSERT_EQ(g_enemyTypes.Count(), 2);
    const SEnemyType& type = *g_enemyTypes.At(0);
    EXPECT_EQ(type.hitPoints.count, 0);
    EXPECT_EQ(type.dropEntryCount, 0);
    EXPECT_EQ(type.dropCount, 0);
    EXPECT_TRUE(LogHas(" 3 CEnemyMgr::Load Levels\\enemy.en: values of 'Odd' limited"));
    EXPECT_EQ(g_enemyTypes.At(1)->lives, 3);

    // A file holding nothing but its type count. The log repeats the -5 as it was read, while the
    // catalogue stays empty.
    CBytes negative;
    negative.I32(-5);
    LoadTypes(negative.Data());
    EXPECT_EQ(g_enemyTypes.Count(), 0);
    EXPECT_TRUE(LogHas(" 3 CEnemyMgr::Load kept 0 of -5 types of Levels\\enemy.en"));
}

TEST_F(EnemyMgr, ATruncatedCatalogueKeepsTheTypesReadWhole) {
    SEnemyTypeFixture first = Type("First");
    SEnemyTypeFixture second = Type("Second");
    std::vector<uint8_t> bytes = MakeEnemyCatalogue({first, second});
    // The cut falls inside the second type. A type read only in part is not kept, so the count
    // drops to 1.
    bytes.resize(bytes.size() - 20);
    LoadTypes(bytes);
    ASSERT_EQ(g_enemyTypes.Count(), 1);
    EXPECT_STREQ(g_enemyTypes.At(0)->name.c_str(), "First");
    EXPECT_TRUE(LogHas(" 3 CEnemyMgr::Load kept 1 of 2 types of Levels\\enemy.en"));
    EXPECT_TRUE(LogHas("10 CEnemyMgr loaded Levels\\enemy.en"));
}

TEST_F(EnemyMgr, ValuesBeyondAnyLevelsNeedsAreLimited) {
    SEnemyTypeFixture huge = Type("Huge");
    // The extremes check both ends of each range. Negative values keep their sign, so INT32_MIN
    // lives become -1000000 and a vertical speed of INT32_MIN becomes -4096.
    huge.lives = INT32_MIN;
    huge.trapTime = INT32_MAX;
    huge.speedX = INT32_MAX;
    huge.speedY = INT32_MIN;
    huge.dropCount = 1 << 30;
    LoadTypes(MakeEnemyCatalogue({huge}));
    const SEnemyType& type = *g_enemyTypes.At(0);
    EXPECT_EQ(type.lives, -1000000);
    EXPECT_EQ(type.trapTime, 100000);
    EXPECT_EQ(type.speedX, 4096);
    EXPECT_EQ(type.speedY, -4096);
    EXPECT_EQ(type.dropCount, CEnemyPopulation::kMaxDropCount);
}
