// The thing catalogue: everything Pimbo can pick up, read from "Levels\things.thx".
#include "runtime/ThingMgr.h"

#include "core/Anim.h"
#include "core/BinaryIO.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "core/ThingFile.h"
#include "runtime/AnimNames.h"

#include <algorithm>

// Holds the catalogue in one fixed array. Load empties it, turns each file record into an entry
// through ReadThing and puts the laid mine's entry right behind the last one. Find and At hand out
// pointers into that array, so another Load or a Clear changes what the holder of an older pointer
// sees.
CThingMgr g_things;

namespace {

// The file's record read as the file lays it out, then made a thing.
void ReadThing(CBinaryReader& in, SThing& thing) {
    SThingRec record;
    CBinaryFields fields(in);
    ThingFields(fields, record);
    thing.name = record.name.c_str();
    thing.upperName = thing.name;
    thing.upperName.MakeUpper();
    thing.digLevel = record.digLevel;
    thing.hammerLevel = record.hammerLevel;
    // The order of this list ties each flag to its index in record.switches; a flag put in the
    // middle would shift all those after it.
    bool* const flags[TS_COUNT] = {&thing.baseball,   &thing.bomb,         &thing.blast,
                                   &thing.mine,       &thing.magicRing,    &thing.magicWand,
                                   &thing.alarmClock, &thing.invulnerable, &thing.freeze,
                                   &thing.crystal,    &thing.storm,        &thing.weather};
    for (int i = 0; i < TS_COUNT; ++i) *flags[i] = record.switches[i] != 0;
    thing.letterE = record.letter == 1;
    thing.letterX = record.letter == 2;
    thing.letterT = record.letter == 3;
    thing.letterR = record.letter == 4;
    thing.letterA = record.letter == 5;
    thing.toolbox = record.toolbox != 0;
    thing.points = record.points;
    const CStr animName = record.anim.c_str();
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
            // The end-of-file mark is set only by a read that runs past the end, so a last record
            // that ends exactly with the file is kept.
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
    // count_ is at most kSlots - 1 here, so the entry fits. After three records it becomes
    // things_[3] and count_ 4; without a file it is things_[0].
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
    // Not null, so callers can use the answer unchecked: it is the first record, or the laid mine
    // when no record was loaded.
    return &things_[0];
}
