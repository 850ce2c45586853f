// The end-of-run dump of the world's state.
#include "app/StateDump.h"

#include "app/Application.h"
#include "app/Game.h"
#include "core/Random.h"
#include "enemies/EnemyType.h"
#include "world/World.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// FNV-1a over the fields that make the world's state: what the level's
// rules read and write, never an address or a picture.
class CStateHash {
public:
    void Add(int64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= static_cast<uint8_t>(value >> (8 * i));
            hash_ *= 1099511628211ull;
        }
    }
    void Add(const char* text) {
        for (const char* p = text; *p; ++p) Add(static_cast<int64_t>(*p));
        Add(int64_t{0});
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

void AddPimbo(CStateHash& hash, const CPimbo& p) {
    for (int64_t value : {int64_t{p.x},         int64_t{p.y},           int64_t{p.col},
                          int64_t{p.row},       int64_t{p.state},       int64_t{p.nextState},
                          int64_t{p.step},      int64_t{p.steps},       int64_t{p.fallCounter},
                          int64_t{p.direction}, int64_t{p.protection},  int64_t{p.stunTimer},
                          int64_t{p.lives},     int64_t{p.bombs},       int64_t{p.mines},
                          int64_t{p.blasts},    int64_t{p.baseballs},   int64_t{p.magicLadders},
                          int64_t{p.toolboxes}, int64_t{p.digStrength}, int64_t{p.hammerStrength}})
        hash.Add(value);
    for (uint8_t letter : p.letters) hash.Add(letter);
    for (uint8_t potion : p.potions) hash.Add(potion);
}

void AddEnemy(CStateHash& hash, const SEnemy& e) {
    hash.Add(e.type ? e.type->name.c_str() : "");
    for (int64_t value :
         {int64_t{e.x}, int64_t{e.y}, int64_t{e.operation}, int64_t{e.step}, int64_t{e.stepLimit},
          int64_t{e.savedStep}, int64_t{e.fallCount}, int64_t{e.heading}, int64_t{e.col},
          int64_t{e.row}, int64_t{e.holeWait}, int64_t{e.health}, int64_t{e.active},
          int64_t{e.lives}, int64_t{e.animFrame}, int64_t{e.id},
          int64_t{e.hole ? e.hole->col * 100 + e.hole->row : -1}})
        hash.Add(value);
}

void AddCell(CStateHash& hash, const SCell& c) {
    for (int64_t value :
         {int64_t{c.kind}, int64_t{c.restoreTimer}, int64_t{c.holeDepth}, int64_t{c.enemyInHole},
          int64_t{c.hasItem}, int64_t{c.itemFrame}, int64_t{c.isBomb}, int64_t{c.isMine},
          int64_t{c.mineArmed}, int64_t{c.fuse}, int64_t{c.trappedEnemy ? c.trappedEnemy->id : -1}})
        hash.Add(value);
}

const char* OutcomeName(EWorldOutcome outcome) {
    switch (outcome) {
    case OUTCOME_LEVEL_WON:
        return "won";
    case OUTCOME_LIVES_LOST:
        return "lost";
    case OUTCOME_NONE:
        break;
    }
    return "none";
}

} // namespace

std::string StateDump() {
    std::string text;
    char line[256];
    const auto put = [&](const char* format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        text += line;
    };
    const CWorld& w = g_world;
    const CPimbo& p = w.pimbo;
    put("frame %d, game state %d\n", g_app.FrameNumber(), g_game.CurrentState());
    put("score %d\n", w.score);
    put("holes %d\nmeters %.1f\nlevel frames %d\nlives lost %d\n", w.counts.holes,
        static_cast<double>(w.counts.meters), w.counts.timeFrames, w.counts.livesLost);
    put("pimbo x %d y %d state %d lives %d\n", p.x, p.y, p.state, p.lives);
    CStateHash hash;
    AddPimbo(hash, p);
    hash.Add(w.score);
    hash.Add(w.counts.holes);
    hash.Add(w.counts.timeFrames);
    for (int i = 0; i < w.enemies.count; ++i) {
        const SEnemy& e = w.enemies.enemies[i];
        AddEnemy(hash, e);
        if (!e.type) continue;
        put("enemy %d %s active %d operation %d x %d y %d lives %d\n", i, e.type->name.c_str(),
            e.active, e.operation, e.x, e.y, e.lives);
    }
    for (const auto& column : w.grid.cells)
        for (const SCell& cell : column) AddCell(hash, cell);
    put("draws %llu\n", static_cast<unsigned long long>(RandomDraws()));
    hash.Add(static_cast<int64_t>(RandomDraws()));
    put("hash %016llx\n", static_cast<unsigned long long>(hash.Value()));
    return text;
}

bool WriteStateDump(const char* path) {
    char outcome[64];
    std::snprintf(outcome, sizeof outcome, "outcome %s at frame %d\n",
                  OutcomeName(g_game.firstOutcome), g_game.firstOutcomeFrame);
    const std::string text =
        outcome + g_game.firstOutcomeState + "at the end of the run\n" + StateDump();
    FILE* file = std::fopen(path, "w");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}
