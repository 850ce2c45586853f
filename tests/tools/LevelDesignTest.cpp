// World 0's levels as puzzles: Pimbo can reach a trap for every enemy, digging and hammering alone.
#include "tools/DataCheck.h"
#include "tools/Formats.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

namespace {

using SCellPos = std::pair<int, int>; // column, row

bool Inside(int c, int r) {
    return c >= 0 && c < kGridColumns && r >= 0 && r < kGridRows;
}
bool Standable(const SLevelRec& l, int c, int r) {
    return Inside(c, r) && (l.cells[c][r].kind == 1 || l.cells[c][r].kind == 2);
}

// Where a fall down column c, starting in row r, ends: the first standable cell (or -1 off the
// bottom).
int Landing(const SLevelRec& l, int c, int r) {
    for (; r < kGridRows; ++r)
        if (Standable(l, c, r)) return r;
    return -1;
}

// The cells Pimbo can stand in, from the start square: walking, ladders, drop cells, his own holes,
// teleports, lifts and launch pads.
std::set<SCellPos> PimboReach(const SLevelRec& l) {
    std::set<SCellPos> seen;
    std::deque<SCellPos> todo{{1, 10}};
    auto visit = [&](int c, int r) {
        if (Inside(c, r) && Standable(l, c, r) && seen.insert({c, r}).second)
            todo.push_back({c, r});
    };
    std::vector<SCellPos> teleports;
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r)
            if (l.cells[c][r].object == 1) teleports.push_back({c, r});
    seen.insert({1, 10});
    while (!todo.empty()) {
        const auto [c, r] = todo.front();
        todo.pop_front();
        const SCellRec& cell = l.cells[c][r];
        for (int d : {-1, 1}) {
            visit(c + d, r);
            if (Inside(c + d, r) && l.cells[c + d][r].drop) visit(c + d, Landing(l, c + d, r + 1));
            // Dig the cell diagonally in front, step onto the hole and fall through it.
            if (Inside(c + d, r) && l.cells[c + d][r].diggable && r + 1 < kGridRows)
                visit(c + d, Landing(l, c + d, r + 2));
        }
        if (cell.kind == 2 || Standable(l, c, r - 1)) {
            if (Inside(c, r - 1) && l.cells[c][r - 1].kind == 2) visit(c, r - 1);
        }
        if (Inside(c, r + 1) && l.cells[c][r + 1].kind == 2) visit(c, r + 1);
        if (cell.kind == 2 && Inside(c, r - 1) && Standable(l, c, r - 1)) visit(c, r - 1);
        if (cell.object == 1)
            for (const SCellPos& t : teleports) visit(t.first, t.second);
        if (cell.lift == 2) {
            int top = r - 1;
            while (top >= 0 && l.cells[c][top].lift) --top;
            visit(c, top);
        }
        if (Inside(c, r + 1) && l.cells[c][r + 1].lift == 1) visit(c, Landing(l, c, r + 1));
        if (cell.object == 2) visit(c, Landing(l, c, 1));
    }
    return seen;
}

// The cells an enemy can walk and climb to.
std::set<SCellPos> EnemyReach(const SLevelRec& l, SCellPos from, bool climbs) {
    std::set<SCellPos> seen{from};
    std::deque<SCellPos> todo{from};
    while (!todo.empty()) {
        const auto [c, r] = todo.front();
        todo.pop_front();
        std::vector<SCellPos> next = {{c - 1, r}, {c + 1, r}};
        if (climbs) next.insert(next.end(), {{c, r - 1}, {c, r + 1}});
        for (const SCellPos& n : next)
            if (Standable(l, n.first, n.second) && seen.insert(n).second) todo.push_back(n);
    }
    return seen;
}

} // namespace

TEST(LevelDesign, EveryEnemyHasATrapPimboCanReachAndAFallThatKillsIt) {
    const SDataSet data = LoadDataSet(B2_DATA_DIR);
    const EnemyHeightFn heights = MakeEnemyHeights(data.anims, data.enemies);
    ASSERT_GE(data.levels.size(), 6u);
    for (const auto& [file, level] : data.levels) {
        SCOPED_TRACE(file);
        EXPECT_EQ(level.cells[1][10].look, LOOK_START);
        EXPECT_TRUE(Standable(level, 1, 10));
        for (int c = 0; c < kGridColumns; ++c)
            EXPECT_FALSE(Standable(level, c, 0)) << "a launch lands in row 0";
        const std::set<SCellPos> pimbo = PimboReach(level);
        int commonDeaths = 0;
        const SEnemyTypeRec* key = nullptr;
        int keyBestFall = 0;
        for (const SLevelEnemyRec& e : level.enemies) {
            const SEnemyTypeRec* type = nullptr;
            for (const SEnemyTypeRec& t : data.enemies.types)
                if (UpperName(t.name) == UpperName(e.type)) type = &t;
            ASSERT_NE(type, nullptr) << e.type;
            const int col = e.x / 32, row = (e.y - 32 + heights(e.type)) / 32;
            ASSERT_TRUE(Standable(level, col, row)) << e.type << " placed in the air";
            // A trap: the enemy walks over cell (c, r+1), Pimbo stands beside it on row r and digs
            // it.
            int bestFall = 0;
            for (const SCellPos& at : EnemyReach(level, {col, row}, !type->isKey)) {
                const auto [c, r] = at;
                if (!level.cells[c][r].diggable || r + 1 >= kGridRows) continue;
                if (!pimbo.count({c - 1, r}) && !pimbo.count({c + 1, r})) continue;
                const int landing = Landing(level, c, r + 1);
                const int cells = landing < 0 ? 99 : landing - r;
                bestFall = std::max(bestFall, cells / 3);
            }
            EXPECT_GT(bestFall, 0) << e.type << " at " << col << "," << row
                                   << " has no trap with a fall of three cells";
            if (type->isKey) {
                key = type;
                keyBestFall = bestFall;
            } else {
                EXPECT_GE(bestFall, type->lives)
                    << e.type << " cannot fall far enough to lose all its lives";
                ++commonDeaths;
            }
        }
        // The key enemy loses a life for every other death, and the rest from its own fall.
        if (key) {
            EXPECT_GE(commonDeaths + keyBestFall, key->lives) << key->name;
        }
    }
}
