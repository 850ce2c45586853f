// The enemy catalogue.
#include "enemies/EnemyMgr.h"

#include "core/BinaryIO.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "enemies/EnemyPopulation.h"
#include "engine/Anim.h"
#include "runtime/ThingMgr.h"

#include <algorithm>

CEnemyMgr g_enemyTypes;

namespace {

// The fewest bytes a type block can take: a count in a damaged file can then
// never ask for more types than the file holds.
constexpr long kMinTypeBytes = 1 + 11 * 4 + 2 + 4 + 9 + 10 + 4 + 4;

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
    const int32_t count = in.CountWithin(declared, kMinTypeBytes);
    Clear();
    types_ = std::make_unique<SEnemyType[]>(static_cast<size_t>(count));
    int complete = 0;
    for (int i = 0; i < count; ++i) {
        SEnemyType& type = types_[i];
        type.name = in.LenString().FileName();
        for (int32_t* field :
             {&type.reserved, &type.weightRandom, &type.weightReverse, &type.weightChase,
              &type.weightFlee, &type.decisionPercent, &type.lives, &type.trapTime, &type.speedX,
              &type.speedY, &type.canGenerate})
            *field = in.Int32();
        type.isKey = in.Byte();
        type.spare = in.Byte();
        const int32_t points = in.Int32();
        for (int p = 0; p < points && !std::feof(file); ++p) {
            const int32_t radius = in.Int32();
            const int32_t x = in.Int32();
            const int32_t y = in.Int32();
            type.hitPoints.Add(x, y, static_cast<float>(radius));
        }
        for (CAnim*& anim : type.anims) {
            anim = FindAnim(in.LenString());
            if (anim) anim->CentreIn(32);
        }
        for (uint8_t& flag : type.flags) flag = in.Byte();
        type.dropCount = in.Int32();
        const int32_t entries = in.Int32();
        type.dropEntryCount = std::clamp(entries, 0, SEnemyType::kMaxDrops);
        for (int d = 0; d < entries && !std::feof(file); ++d) {
            const CStr thingName = in.LenString();
            const int32_t chance = in.Int32();
            // Entries beyond the table are read past, so the next type stays in step.
            if (d >= SEnemyType::kMaxDrops) continue;
            type.drops[d].thing = g_things.Find(thingName);
            type.drops[d].chance = chance;
            g_log.WriteStr(loglevel::Info, "Enemy=" + type.name + " powerup=" + thingName);
        }
        if (std::feof(file)) break;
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
