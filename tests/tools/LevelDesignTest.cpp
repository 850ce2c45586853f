// The level checker and the variety check on small fixture levels, and on
// every level the game ships.
#include "tools/DataCheck.h"
#include "tools/Formats.h"
#include "tools/LevelCheck.h"
#include "tools/LevelVariety.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace {

// Enemies of the fixtures are 32 pixels tall; "Walker" has one life, the
// key enemy "Queen" three and never climbs.
SEnemyFile FixtureEnemies() {
    SEnemyFile file;
    SEnemyTypeRec walker;
    walker.name = "Walker";
    walker.lives = 1;
    SEnemyTypeRec queen;
    queen.name = "Queen";
    queen.lives = 3;
    queen.isKey = 1;
    file.types = {walker, queen};
    return file;
}

int FixtureHeight(const std::string&) {
    return 32;
}

// A level from eleven rows of the grid: '=' walkable and diggable from
// above, '_' walkable, 'H' ladder, 'v' a drop cell, '?' a cell of an unknown
// kind, '.' air; then enemies as "Type col row".
SLevelRec Level(const std::vector<std::string>& rows, const std::string& enemies = "") {
    std::string text = "level\n  world 0\n  hole \"Hole\"\n";
    for (int i = 0; i < 6; ++i) text += "  background \"b.tga\"\n";
    text += "grid\n";
    for (const std::string& row : rows) text += "  " + row + "\n";
    text += "legend\n  . air\n  = walk dig\n  _ walk\n  H ladder\n  v air drop\n  ? kind 7\n";
    text += enemies;
    return ReadLevelBinary(CompileText("level", text, "fixture.txt", FixtureHeight), "x.lvl");
}

// Three floors three rows apart joined by a ladder in column 10: every enemy
// falls to its death from a hole dug on the upper floors.
std::vector<std::string> Floors() {
    return {"....................", "....................", "....................",
            "....................", "==========H=========", "..........H.........",
            "..........H.........", "==========H=========", "..........H.........",
            "..........H.........", "____________________"};
}

std::vector<std::string> Faults(const SLevelRec& level) {
    std::vector<std::string> lines;
    for (const SLevelFault& fault : CheckLevel(level, FixtureEnemies(), FixtureHeight))
        lines.push_back(FaultLine("x.lvl", fault));
    return lines;
}

} // namespace

TEST(LevelCheck, AGoodLevelHasNoFaults) {
    EXPECT_EQ(Faults(Level(Floors(), "enemy \"Walker\" 15 4\nenemy \"Walker\" 3 7\n")),
              std::vector<std::string>{});
}

TEST(LevelCheck, EachFaultNamesItsCell) {
    std::vector<std::string> unknown = Floors();
    unknown[2][5] = '?';
    std::vector<std::string> noStart = Floors();
    noStart[10][1] = '.';
    // A drop cell in the middle floor over a pit walled in by air: Pimbo lands
    // on the bottom-row ledge of column 14 and can never climb back.
    std::vector<std::string> pit = Floors();
    pit[7][14] = 'v';
    pit[10] = "_____________.=.____";
    // An upper floor that cannot be dug, and no ladder down from it.
    std::vector<std::string> noTrap = Floors();
    noTrap[4] = "____________________";
    noTrap[5][10] = noTrap[6][10] = '.';
    const struct {
        const char* what;
        SLevelRec level;
        std::string fault;
    } cases[] = {
        {"an unknown cell", Level(unknown), "x.lvl column 5, row 2: a cell the game does not know"},
        {"no start", Level(noStart),
         "x.lvl column 1, row 10: no ground where Pimbo beams in (the start and exit square)"},
        {"a one-way pit", Level(pit),
         "x.lvl column 14, row 10: Pimbo can get here but never back to the exit"},
        {"ground in the top row", Level([] {
             std::vector<std::string> rows = Floors();
             rows[0][7] = '_';
             return rows;
         }()),
         "x.lvl column 7, row 0: ground in the top row"},
        {"an enemy in the air", Level(Floors(), "enemy \"Walker\" 5 2\n"),
         "x.lvl column 5, row 2: Walker is placed in the air"},
        {"an unknown enemy", Level(Floors(), "enemy \"Nobody\" 5 4\n"),
         "x.lvl column 5, row 4: enemy type \"Nobody\" is not in the catalogue"},
        {"no diggable floor", Level(noTrap, "enemy \"Walker\" 15 4\n"),
         "x.lvl column 15, row 4: Walker has no trap Pimbo can dig"},
        {"a key enemy with too many lives", Level(Floors(), "enemy \"Queen\" 15 4\n"),
         "x.lvl: the key enemy Queen cannot lose all its 3 lives"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> faults = Faults(c.level);
        bool found = false;
        for (const std::string& line : faults) found |= line.rfind(c.fault, 0) == 0;
        EXPECT_TRUE(found) << c.what << ": expected \"" << c.fault << "\"";
    }
}

// The queen walks a floor of rock no hole can be dug in; a weapon dropped by
// the beetle on the floor below must finish her. On the open floor Pimbo can
// walk up to her and lay a mine; beyond a gap he only shares her row, where
// a blast reaches along the whole of it and a mine does not.
TEST(LevelCheck, AnEnemyNoTrapFinishesNeedsAWeaponThatReachesIt) {
    std::vector<std::string> open = Floors();
    open[4] = "__________H_________";
    std::vector<std::string> beyondAGap = open;
    beyondAGap[4][13] = '.';
    SEnemyFile enemies = FixtureEnemies();
    SEnemyTypeRec carrier;
    carrier.name = "Carrier";
    carrier.lives = 1;
    enemies.types.push_back(carrier);
    SThingFile things;
    for (const char* name : {"Mine", "Blast", "Coin"}) {
        SThingRec thing;
        thing.name = name;
        thing.switches[TS_MINE] = std::string(name) == "Mine";
        thing.switches[TS_BLAST] = std::string(name) == "Blast";
        things.things.push_back(thing);
    }
    const std::string placed = "enemy \"Queen\" 15 4\nenemy \"Carrier\" 3 7\n";
    const struct {
        const char* where;
        std::vector<std::string> rows;
        const char* drop;
        bool passes;
    } cases[] = {
        {"open floor", open, "Mine", true},          {"open floor", open, "Blast", true},
        {"open floor", open, "Coin", false},         {"beyond a gap", beyondAGap, "Mine", false},
        {"beyond a gap", beyondAGap, "Blast", true},
    };
    for (const auto& c : cases) {
        enemies.types.back().drops = {{c.drop, 100}};
        EXPECT_EQ(CheckLevel(Level(c.rows, placed), enemies, FixtureHeight, &things).empty(),
                  c.passes)
            << c.where << ", " << c.drop;
    }
    // Without the things the checker knows of no weapons.
    enemies.types.back().drops = {{"Mine", 100}};
    EXPECT_FALSE(CheckLevel(Level(open, placed), enemies, FixtureHeight).empty());
}

TEST(LevelCheck, EveryShippedLevelPassesAndStartsOnItsPad) {
    const SDataSet data = LoadDataSet(B2_DATA_DIR);
    const EnemyHeightFn heights = MakeEnemyHeights(data.anims, data.enemies);
    ASSERT_GE(data.levels.size(), 6u);
    for (const auto& [file, level] : data.levels) {
        EXPECT_EQ(level.cells[1][10].look, LOOK_START) << file;
        for (const SLevelFault& fault : CheckLevel(level, data.enemies, heights, &data.things))
            ADD_FAILURE() << FaultLine(file, fault);
    }
}

TEST(LevelVariety, LikenessCountsTheCellsEitherLevelUses) {
    const SLevelRec floors = Level(Floors());
    std::vector<std::string> moved = Floors();
    for (std::string& row : moved) std::rotate(row.begin(), row.begin() + 5, row.end());
    std::vector<std::string> mirrored = Floors();
    for (std::string& row : mirrored) std::reverse(row.begin(), row.end());
    std::vector<std::string> otherKinds = Floors();
    for (std::string& row : otherKinds)
        for (char& c : row) c = c == '=' ? '_' : c;
    const struct {
        const char* what;
        SLevelRec other;
        double cells, mirrored, coarse;
    } cases[] = {
        {"itself", floors, 1.0, -1, 1.0},
        {"mirrored", Level(mirrored), -1, 1.0, 1.0},
        {"the same places, other floors", Level(otherKinds), 26.0 / 64, -1, 1.0}, // 38 of 64 differ
        {"the ladder moved", Level(moved), -1, -1, -1},
    };
    for (const auto& c : cases) {
        const SLevelLikeness likeness = LikenessOf("a", floors, "b", c.other);
        if (c.cells >= 0) {
            EXPECT_NEAR(likeness.cells, c.cells, 0.05) << c.what;
        }
        if (c.mirrored >= 0) {
            EXPECT_NEAR(likeness.mirrored, c.mirrored, 0.05) << c.what;
        }
        if (c.coarse >= 0) {
            EXPECT_NEAR(likeness.coarse, c.coarse, 0.05) << c.what;
        }
    }
    EXPECT_LT(LikenessOf("a", floors, "b", Level(moved)).coarse, 0.95) << "the ladder is elsewhere";
    const SLevelTraits traits = TraitsOf("a", floors);
    EXPECT_EQ(RowsKey(traits.floorRows), "rows 4,7,10");
    EXPECT_EQ(traits.mechanics.front(), "ladders");
}

// The campaign's variety only grows: no pair of levels may become more alike
// than the limit, and the known pairs leave the list once told apart.
TEST(LevelVariety, NoShippedLevelsAreMoreAlikeThanTheKnownPairs) {
    const SDataSet data = LoadDataSet(B2_DATA_DIR);
    const std::vector<std::string> faults =
        VarietyFaults(CheckVariety(CampaignLevels(data.levels)));
    std::set<std::string> known;
    std::ifstream list(std::string(B2_SOURCE_DIR) + "/tests/tools/variety-known.txt");
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') known.insert(line);
    std::set<std::string> found;
    for (const std::string& fault : faults) {
        found.insert(FaultKey(fault));
        if (!known.count(FaultKey(fault))) ADD_FAILURE() << fault;
    }
    for (const std::string& key : known)
        if (!found.count(key))
            ADD_FAILURE() << key << " is no longer too alike: take it off variety-known.txt";
}
