// How alike the campaign's levels are, and what each one is built from.
#include "tools/LevelVariety.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr int kCols = kGridColumns, kRows = kGridRows;

// The kind of place a cell is, coarsely: what a player sees of it.
enum ECellClass {
    CLASS_AIR,
    CLASS_GROUND,
    CLASS_FLOOR,
    CLASS_LADDER,
    CLASS_DROP,
    CLASS_LIFT,
    CLASS_PAD,
    CLASS_TELEPORT,
};

ECellClass ClassOf(const SCellRec& cell) {
    if (cell.object == 1) return CLASS_TELEPORT;
    if (cell.object == 2) return CLASS_PAD;
    if (cell.lift != 0) return CLASS_LIFT;
    if (cell.drop != 0) return CLASS_DROP;
    if (cell.kind == 2) return CLASS_LADDER;
    if (cell.kind == 1) return CLASS_FLOOR;
    if (cell.look == LOOK_SOIL || cell.look == LOOK_ROCK) return CLASS_GROUND;
    return CLASS_AIR;
}

bool BareAir(const SCellRec& cell) {
    return ClassOf(cell) == CLASS_AIR && cell.surface == 0 && cell.diggable == 0;
}

// The share of the cells either level uses in which both agree.
template <typename Same>
double Agreement(const SLevelRec& a, const SLevelRec& b, bool mirrored, Same same) {
    int used = 0, agreeing = 0;
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row < kRows; ++row) {
            const SCellRec& x = a.cells[col][row];
            const SCellRec& y = b.cells[mirrored ? kCols - 1 - col : col][row];
            if (BareAir(x) && BareAir(y)) continue;
            ++used;
            if (!BareAir(x) && !BareAir(y) && same(x, y)) ++agreeing;
        }
    return used == 0 ? 1.0 : static_cast<double>(agreeing) / used;
}

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", share);
    return text;
}

} // namespace

double SLevelLikeness::Most() const {
    return std::max({cells, mirrored, coarse});
}

std::string RowsKey(const std::vector<int>& rows) {
    std::string key = "rows ";
    for (size_t i = 0; i < rows.size(); ++i) key += (i ? "," : "") + std::to_string(rows[i]);
    return rows.empty() ? "rows none" : key;
}

SLevelTraits TraitsOf(const std::string& name, const SLevelRec& level) {
    SLevelTraits traits;
    traits.name = name;
    int used = 0;
    bool has[16] = {};
    enum { LADDER, LIFT, TELEPORT, PAD, DROP, DIG, ICE, WATER, SOFT };
    for (int row = 0; row < kRows; ++row) {
        bool floor = false;
        for (int col = 0; col < kCols; ++col) {
            const SCellRec& cell = level.cells[col][row];
            floor = floor || cell.kind == 1;
            used += BareAir(cell) ? 0 : 1;
            has[LADDER] |= cell.kind == 2;
            has[LIFT] |= cell.lift != 0;
            has[TELEPORT] |= cell.object == 1 && !(col == 1 && row == kRows - 1);
            has[PAD] |= cell.object == 2;
            has[DROP] |= cell.drop != 0;
            has[DIG] |= cell.diggable != 0;
            has[ICE] |= cell.surface == 1;
            has[WATER] |= cell.surface == 2;
            has[SOFT] |= cell.surface == 3;
        }
        if (floor) traits.floorRows.push_back(row);
    }
    traits.fieldShare = static_cast<double>(used) / (kCols * kRows);
    const char* names[] = {"ladders", "lifts", "teleports", "launch pads", "drops",
                           "digging", "ice",   "water",     "soft ground"};
    for (int i = 0; i <= SOFT; ++i)
        if (has[i]) traits.mechanics.push_back(names[i]);
    const char* skies[] = {"storm", "comets", "lava"};
    traits.mechanics.push_back(std::string("sky ") + skies[std::min<uint32_t>(level.skyKind, 2)]);
    std::vector<std::string> types;
    for (const SLevelEnemyRec& enemy : level.enemies)
        if (std::find(types.begin(), types.end(), enemy.type) == types.end())
            types.push_back(enemy.type);
    std::string enemies = std::to_string(level.enemies.size()) + " enemies:";
    for (const std::string& type : types) enemies += " " + type;
    traits.mechanics.push_back(enemies);
    return traits;
}

SLevelLikeness LikenessOf(const std::string& nameA, const SLevelRec& a, const std::string& nameB,
                          const SLevelRec& b) {
    const auto sameCell = [](const SCellRec& x, const SCellRec& y) { return x == y; };
    const auto sameClass = [](const SCellRec& x, const SCellRec& y) {
        return ClassOf(x) == ClassOf(y);
    };
    SLevelLikeness likeness;
    likeness.a = nameA;
    likeness.b = nameB;
    likeness.cells = Agreement(a, b, false, sameCell);
    likeness.mirrored = Agreement(a, b, true, sameCell);
    likeness.coarse = std::max(Agreement(a, b, false, sameClass), Agreement(a, b, true, sameClass));
    return likeness;
}

SVarietyReport CheckVariety(const std::map<std::string, SLevelRec>& levels, double limit,
                            size_t patternLimit) {
    SVarietyReport report;
    std::map<std::string, std::vector<std::string>> byRows;
    for (const auto& [name, level] : levels) {
        report.levels.push_back(TraitsOf(name, level));
        byRows[RowsKey(report.levels.back().floorRows)].push_back(name);
    }
    for (auto a = levels.begin(); a != levels.end(); ++a)
        for (auto b = std::next(a); b != levels.end(); ++b) {
            const SLevelLikeness likeness = LikenessOf(a->first, a->second, b->first, b->second);
            if (likeness.Most() > limit) report.alike.push_back(likeness);
        }
    std::stable_sort(
        report.alike.begin(), report.alike.end(),
        [](const SLevelLikeness& x, const SLevelLikeness& y) { return x.Most() > y.Most(); });
    for (const auto& [rows, names] : byRows)
        if (names.size() > patternLimit) report.crowdedRows[rows] = names;
    return report;
}

std::vector<std::string> VarietyFaults(const SVarietyReport& report, double limit,
                                       size_t patternLimit) {
    std::vector<std::string> faults;
    for (const SLevelLikeness& pair : report.alike)
        faults.push_back(pair.a + " ~ " + pair.b + ": " + Percent(pair.Most()) +
                         " alike, more than " + Percent(limit) + " (cells " + Percent(pair.cells) +
                         ", mirrored " + Percent(pair.mirrored) + ", coarse " +
                         Percent(pair.coarse) + ")");
    for (const auto& [rows, names] : report.crowdedRows)
        faults.push_back(rows + ": the floors of " + std::to_string(names.size()) +
                         " levels, more than " + std::to_string(patternLimit));
    return faults;
}

std::string FaultKey(const std::string& line) {
    return line.substr(0, line.find(": "));
}

std::map<std::string, SLevelRec> CampaignLevels(const std::map<std::string, SLevelRec>& files) {
    std::map<std::string, SLevelRec> levels;
    for (const auto& [file, level] : files) {
        std::string name = file.substr(file.rfind('/') + 1);
        name = name.substr(0, name.rfind('.'));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name.rfind("level", 0) == 0) levels[name] = level;
    }
    return levels;
}
