// The thing catalogue: everything Pimbo can pick up, read from "Levels\things.thx".
#include "runtime/ThingMgr.h"

#include "core/BinaryIO.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "engine/Anim.h"
#include "runtime/AnimNames.h"

#include <algorithm>

CThingMgr g_things;

namespace {

// The fewest bytes a thing record takes: two empty names, sixteen flag
// bytes and the points.
constexpr long kMinThingBytes = 1 + 16 + 4 + 1;

void ReadThing(CBinaryReader& in, SThing& thing) {
    thing.name = in.LenString();
    thing.upperName = thing.name;
    thing.upperName.MakeUpper();
    thing.digLevel = static_cast<int8_t>(in.Byte());
    thing.hammerLevel = static_cast<int8_t>(in.Byte());
    for (bool* flag : {&thing.baseball, &thing.bomb, &thing.blast, &thing.mine, &thing.magicRing,
                       &thing.magicWand, &thing.alarmClock, &thing.invulnerable, &thing.freeze,
                       &thing.crystal, &thing.storm, &thing.weather})
        *flag = in.Byte() != 0;
    const int8_t letter = static_cast<int8_t>(in.Byte());
    thing.letterE = letter == 1;
    thing.letterX = letter == 2;
    thing.letterT = letter == 3;
    thing.letterR = letter == 4;
    thing.letterA = letter == 5;
    thing.toolbox = in.Byte() != 0;
    thing.points = in.Int32();
    const CStr animName = in.LenString();
    thing.anim = FindAnim(animName);
    g_log.WriteStr(loglevel::Info, "Thing " + animName);
}

} // namespace

void CThingMgr::Clear() {
    for (SThing& thing : things_) thing = SThing{};
    count_ = 0;
}

void CThingMgr::Load(const char* path) {
    Clear();
    if (FILE* file = OpenDataFile(path, "rb")) {
        CBinaryReader in(file);
        const int32_t declared = in.Int32();
        // The last slot is the laid mine's.
        const int32_t count = std::min(in.CountWithin(declared, kMinThingBytes), kSlots - 1);
        for (int i = 0; i < count; ++i) {
            ReadThing(in, things_[i]);
            // A record cut short by the end of the file is not kept.
            if (std::feof(file)) {
                things_[i] = SThing{};
                break;
            }
            ++count_;
        }
        if (count_ != declared)
            g_log.Write(loglevel::Survivable, "CThingMgr::Load kept %d of %d things of %s", count_,
                        declared, path);
        std::fclose(file);
    }
    SThing& mine = things_[count_];
    mine = SThing{};
    mine.name = "MineActive";
    mine.upperName = "MINEACTIVE";
    mine.anim = FindAnim(runtimeanims::kMineActive);
    mine.anim2 = FindAnim(runtimeanims::kMineInactive);
    mine.droppable = false;
    ++count_;
}

SThing* CThingMgr::Find(const CStr& name) {
    CStr upper = name;
    upper.MakeUpper();
    for (int i = 0; i < count_; ++i)
        if (things_[i].upperName == upper) return &things_[i];
    g_log.WriteStr(loglevel::NotFound, "ThingMgr.Find::not found: " + upper);
    return &things_[0];
}
