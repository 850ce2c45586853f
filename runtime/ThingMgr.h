// The thing catalogue: everything Pimbo can pick up, read from "Levels\things.thx".
#pragma once

#include "core/Str.h"

#include <cstdint>

class CAnim;

struct SThing {
    CStr name;
    CStr upperName;         // for look-ups without regard to case
    int8_t digLevel = 0;    // 20 shovel, 50 power drill
    int8_t hammerLevel = 0; // 20 medium, 50 big hammer
    bool baseball = false;
    bool bomb = false;
    bool blast = false;
    bool mine = false;
    bool magicRing = false;
    bool magicWand = false;
    bool alarmClock = false;
    bool invulnerable = false;
    bool freeze = false;
    bool crystal = false;
    bool storm = false;
    bool weather = false;
    bool letterE = false, letterX = false, letterT = false, letterR = false, letterA = false;
    bool toolbox = false;
    int32_t points = 100;
    bool droppable = true; // false for the laid mine: no enemy drops it, nobody picks it up
    CAnim* anim = nullptr;
    CAnim* anim2 = nullptr; // the laid mine switched off
};

class CThingMgr {
public:
    static constexpr int kSlots = 1024;

    // A missing file leaves only the laid mine's entry, without a word.
    void Load(const char* path);
    // The thing of that name in any letter case, or the first slot.
    SThing* Find(const CStr& name);
    int Count() const { return count_; }
    SThing* At(int index) { return index >= 0 && index < count_ ? &things_[index] : nullptr; }
    void Clear();

private:
    SThing things_[kSlots];
    int count_ = 0;
};

extern CThingMgr g_things;
