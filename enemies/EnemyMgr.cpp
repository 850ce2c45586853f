// The enemy catalogue.
#include "enemies/EnemyMgr.h"

#include "core/Anim.h"
#include "core/BinaryIO.h"
#include "core/DataPath.h"
#include "core/EnemyFile.h"
#include "core/Log.h"
#include "enemies/EnemyPopulation.h"
#include "runtime/ThingMgr.h"

#include <algorithm>
#include <iterator>

CEnemyMgr g_enemyTypes;

namespace {

// Keeps a value of the file within what the enemies' arithmetic can take:
// a damaged file must not make a frame overflow. Answers whether it had to.
bool Limit(int32_t& value, int32_t low, int32_t high) {
    const int32_t kept = std::clamp(value, low, high);
    const bool changed = kept != value;
    value = kept;
    return changed;
}

// Lives, trap times and speeds far beyond any level's needs are cut down;
// a negative drop count drops nothing, and one death drops at most what the
// loose-thing list can hold.
void LimitValues(SEnemyType& type, const char* path) {
    constexpr int32_t kMaxLives = 1000000, kMaxTrapTime = 100000, kMaxSpeed = 4096;
    bool changed = Limit(type.lives, -kMaxLives, kMaxLives);
    changed |= Limit(type.trapTime, -kMaxTrapTime, kMaxTrapTime);
    changed |= Limit(type.speedX, -kMaxSpeed, kMaxSpeed);
    changed |= Limit(type.speedY, -kMaxSpeed, kMaxSpeed);
    changed |= Limit(type.dropCount, 0, CEnemyPopulation::kMaxDropCount);
    if (changed)
        g_log.Write(loglevel::Survivable, "CEnemyMgr::Load %s: values of '%s' limited", path,
                    type.name.c_str());
}

} // namespace

void CEnemyMgr::Clear() {
    types_.reset();
    count_ = 0;
}

void CEnemyMgr::Load(const char* path) {
    FILE* file = OpenDataFile(path, "rb");
    if (!file) {
        g_log.Write(loglevel::NotLoaded, "Cannon load %s", path);
        g_log.Write(loglevel::NotLoaded, "CEnemyMgr loaded %s", path);
        return;
    }
    CBinaryReader in(file);
    const int32_t declared = in.Int32();
    const int32_t count = std::min(in.CountWithin(declared, kMinEnemyTypeBytes), kMaxEnemyTypes);
    Clear();
    types_ = std::make_unique<SEnemyType[]>(static_cast<size_t>(count));
    int complete = 0;
    CBinaryFields fields(in);
    SEnemyTypeRec record;
    for (int i = 0; i < count; ++i) {
        // The file's record as the file lays it out, then made a type.
        int32_t points = 0, entries = 0;
        EnemyTypeFields(fields, record, points, entries);
        if (fields.overLimit) break;
        SEnemyType& type = types_[i];
        type.name = CStr(record.name.c_str()).FileName();
        type.reserved = record.reserved;
        type.weightRandom = record.weightRandom;
        type.weightReverse = record.weightReverse;
        type.weightChase = record.weightChase;
        type.weightFlee = record.weightFlee;
        type.decisionPercent = record.decisionPercent;
        type.lives = record.lives;
        type.trapTime = record.trapTime;
        type.speedX = record.speedX;
        type.speedY = record.speedY;
        type.canGenerate = record.canGenerate;
        type.isKey = record.isKey;
        type.spare = record.spare;
        for (const SEnemyPointRec& point : record.points)
            type.hitPoints.Add(point.x, point.y, static_cast<float>(point.radius));
        for (int a = 0; a < 9; ++a) {
            type.anims[a] = FindAnim(record.anims[a].c_str());
            if (type.anims[a]) type.anims[a]->CentreIn(32);
        }
        std::copy(std::begin(record.flags), std::end(record.flags), std::begin(type.flags));
        type.dropCount = record.dropCount;
        type.dropEntryCount = std::clamp(entries, 0, SEnemyType::kMaxDrops);
        // Entries beyond the table were read past, so the next type stays in step.
        const int kept = std::min(static_cast<int>(record.drops.size()), SEnemyType::kMaxDrops);
        for (int d = 0; d < kept; ++d) {
            const CStr thingName = record.drops[static_cast<size_t>(d)].thing.c_str();
            type.drops[d].thing = g_things.Find(thingName);
            type.drops[d].chance = record.drops[static_cast<size_t>(d)].chance;
            g_log.WriteStr(loglevel::Info, "Enemy=" + type.name + " powerup=" + thingName);
        }
        if (in.PastEnd()) break;
        LimitValues(type, path);
        complete = i + 1;
    }
    std::fclose(file);
    if (complete != declared)
        g_log.Write(loglevel::Survivable, "CEnemyMgr::Load kept %d of %d types of %s", complete,
                    declared, path);
    count_ = complete;
    g_log.Write(loglevel::NotLoaded, "CEnemyMgr loaded %s", path);
}

SEnemyType* CEnemyMgr::FindEnemy(CStr name) {
    CStr upper(name);
    upper.MakeUpper();
    for (int i = 0; i < count_; ++i) {
        types_[i].name.MakeUpper();
        if (types_[i].name == upper) return &types_[i];
    }
    g_log.WriteStr(loglevel::NotFound, "FindEnemy::Not found: " + name);
    return count_ > 0 ? &types_[0] : nullptr;
}
