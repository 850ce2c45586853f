// The level checker: what a level needs to be played to its end, fault by fault.
#include "tools/LevelCheck.h"

#include "tools/Formats.h"
#include "tools/ThingFormat.h"

#include <deque>
#include <set>

namespace {

using SCellPos = std::pair<int, int>; // column, row

// Pimbo beams in and leaves at the teleport square, column 1 of the bottom row.
constexpr SCellPos kStart{1, 10};

bool Inside(int c, int r) {
    return c >= 0 && c < kGridColumns && r >= 0 && r < kGridRows;
}
bool Standable(const SLevelRec& l, int c, int r) {
    return Inside(c, r) && (l.cells[c][r].kind == 1 || l.cells[c][r].kind == 2);
}

// Where a fall down column c from row r ends: the first standable cell, or -1 below the grid.
int Landing(const SLevelRec& l, int c, int r) {
    for (; r < kGridRows; ++r)
        if (Standable(l, c, r)) return r;
    return -1;
}

// The cells Pimbo can stand in from `from`: walking, ladders, drop cells, his
// own holes, teleports, lifts and launch pads.
std::set<SCellPos> PimboReach(const SLevelRec& l, SCellPos from) {
    std::set<SCellPos> seen{from};
    std::deque<SCellPos> todo{from};
    auto visit = [&](int c, int r) {
        if (Standable(l, c, r) && seen.insert({c, r}).second) todo.push_back({c, r});
    };
    std::vector<SCellPos> teleports;
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r)
            if (l.cells[c][r].object == 1) teleports.push_back({c, r});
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
        if (Inside(c, r - 1) && l.cells[c][r - 1].kind == 2) visit(c, r - 1);
        if (Inside(c, r + 1) && l.cells[c][r + 1].kind == 2) visit(c, r + 1);
        if (cell.kind == 2 && Standable(l, c, r - 1)) visit(c, r - 1);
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

// The cells an enemy can walk, and unless it is a key enemy climb, to.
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

void CheckCells(const SLevelRec& l, std::vector<SLevelFault>& faults) {
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r) {
            const SCellRec& cell = l.cells[c][r];
            if (cell.kind > 2 || cell.surface > 3 || cell.object > 2 || cell.lift > 2)
                faults.push_back({c, r,
                                  "a cell the game does not know (kind " +
                                      std::to_string(cell.kind) + ", surface " +
                                      std::to_string(cell.surface) + ", object " +
                                      std::to_string(cell.object) + ", lift " +
                                      std::to_string(cell.lift) + ")"});
        }
}

// Pimbo leaves by the square he came in by: from every cell he can get to,
// he must be able to get back there once the enemies are gone.
void CheckWayBack(const SLevelRec& l, const std::set<SCellPos>& reach,
                  std::vector<SLevelFault>& faults) {
    for (const SCellPos& at : reach)
        if (!PimboReach(l, at).count(kStart))
            faults.push_back({at.first, at.second,
                              "Pimbo can get here but never back to the exit at column 1, row 10"});
}

// Things that kill an enemy Pimbo cannot trap. A blast kills along the whole
// of Pimbo's row, walls or not; a mine laid in front of him and a ball thrown
// from beside the enemy need him next to where it walks.
bool IsBlast(const SThingRec& thing) {
    return thing.switches[TS_BLAST] != 0;
}
bool IsCloseWeapon(const SThingRec& thing) {
    return thing.switches[TS_MINE] || thing.switches[TS_BASEBALL];
}

void CheckEnemies(const SLevelRec& l, const SEnemyFile& enemies, const EnemyHeightFn& heights,
                  const SThingFile* things, const std::set<SCellPos>& pimbo,
                  std::vector<SLevelFault>& faults) {
    struct SPlaced {
        int col, row;
        const SEnemyTypeRec* type;
        int bestFall;
        bool meetsPimbosRow; // walks a row Pimbo can stand in, where a blast reaches it
        bool meetsPimbo;     // walks next to where Pimbo can stand, where a mine or ball reaches it
    };
    std::vector<SPlaced> placed;
    std::set<int> pimboRows;
    for (const auto& [c, r] : pimbo) pimboRows.insert(r);
    for (const SLevelEnemyRec& e : l.enemies) {
        const int col = e.x / 32, row = (e.y - 32 + (heights ? heights(e.type) : 32)) / 32;
        const SEnemyTypeRec* type = nullptr;
        for (const SEnemyTypeRec& t : enemies.types)
            if (UpperName(t.name) == UpperName(e.type)) type = &t;
        if (!type) {
            faults.push_back({col, row, "enemy type \"" + e.type + "\" is not in the catalogue"});
            continue;
        }
        if (!Standable(l, col, row)) {
            faults.push_back({col, row, e.type + " is placed in the air"});
            continue;
        }
        // A trap: the enemy walks over the hole in cell (c, r + 1) that Pimbo
        // digs from beside it on row r; the fall below costs a life per three cells.
        SPlaced p{col, row, type, 0, false, false};
        for (const auto& [c, r] : EnemyReach(l, {col, row}, !type->isKey)) {
            p.meetsPimbosRow |= pimboRows.count(r) > 0;
            p.meetsPimbo |=
                pimbo.count({c, r}) || pimbo.count({c - 1, r}) || pimbo.count({c + 1, r});
            if (!l.cells[c][r].diggable || r + 1 >= kGridRows) continue;
            if (!pimbo.count({c - 1, r}) && !pimbo.count({c + 1, r})) continue;
            const int landing = Landing(l, c, r + 1);
            p.bestFall = std::max(p.bestFall, (landing < 0 ? 99 : landing - r) / 3);
        }
        placed.push_back(p);
    }
    // Weapons come only from enemies that die: the level has them when an
    // enemy Pimbo can trap to its death may drop one.
    bool blasts = false, closeWeapons = false;
    if (things)
        for (const SPlaced& p : placed) {
            if (p.type->isKey || p.bestFall < p.type->lives) continue;
            for (const SEnemyDropRec& d : p.type->drops)
                for (const SThingRec& t : things->things)
                    if (UpperName(t.name) == UpperName(d.thing) && d.chance > 0) {
                        blasts |= IsBlast(t);
                        closeWeapons |= IsCloseWeapon(t);
                    }
        }
    int commonDeaths = 0;
    const SEnemyTypeRec* key = nullptr;
    int keyBestFall = 0;
    for (const SPlaced& p : placed) {
        const bool armed = (blasts && p.meetsPimbosRow) || (closeWeapons && p.meetsPimbo);
        if (p.bestFall == 0 && !armed) {
            faults.push_back(
                {p.col, p.row,
                 p.type->name + " has no trap Pimbo can dig with a fall of three cells below"});
        } else if (p.type->isKey) {
            key = p.type;
            keyBestFall = armed ? p.type->lives : p.bestFall;
        } else {
            if (p.bestFall < p.type->lives && !armed)
                faults.push_back({p.col, p.row,
                                  p.type->name + " cannot fall far enough to lose all its " +
                                      std::to_string(p.type->lives) + " lives"});
            ++commonDeaths;
        }
    }
    // The key enemy loses a life for every other death, and the rest in its own fall.
    if (key && commonDeaths + keyBestFall < key->lives)
        faults.push_back({-1, -1,
                          "the key enemy " + key->name + " cannot lose all its " +
                              std::to_string(key->lives) + " lives"});
}

} // namespace

std::vector<SLevelFault> CheckLevel(const SLevelRec& level, const SEnemyFile& enemies,
                                    const EnemyHeightFn& heights, const SThingFile* things) {
    std::vector<SLevelFault> faults;
    CheckCells(level, faults);
    if (!Standable(level, kStart.first, kStart.second)) {
        faults.push_back({kStart.first, kStart.second,
                          "no ground where Pimbo beams in (the start and exit square)"});
        return faults;
    }
    const std::set<SCellPos> reach = PimboReach(level, kStart);
    for (int c = 0; c < kGridColumns; ++c)
        if (Standable(level, c, 0))
            faults.push_back(
                {c, 0, "ground in the top row: a launch would carry Pimbo above the grid"});
    CheckWayBack(level, reach, faults);
    CheckEnemies(level, enemies, heights, things, reach, faults);
    return faults;
}

std::string FaultLine(const std::string& levelName, const SLevelFault& fault) {
    if (fault.col < 0) return levelName + ": " + fault.text;
    return levelName + " column " + std::to_string(fault.col) + ", row " +
           std::to_string(fault.row) + ": " + fault.text;
}
