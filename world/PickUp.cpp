// Pimbo collects a thing: tools, weapons, letters, potions and points.
#include "world/Pimbo.h"

#include "runtime/ThingMgr.h"
#include "world/World.h"

// Applies what a collected thing carries to Pimbo and to the world. The fields are tested one by
// one, so a single thing can have several effects, and a null thing has none. Better tools are
// handed to TakeHammer and TakeDigTool, which switch strength, animation and flags together.
void CPimbo::PickUp(const SThing* thing) {
    if (!thing) return;
    if (thing->baseball) ++baseballs;
    if (thing->blast) ++blasts;
    if (thing->bomb) ++bombs;
    if (thing->magicRing) holeBonus = 1;
    if (thing->magicWand) ++magicLadders;
    if (thing->mine) ++mines;
    // Each toolbox sets the first flag still clear; once all are set, another changes nothing.
    if (thing->toolbox)
        for (uint8_t& flag : keepFlags)
            if (!flag) {
                flag = 1;
                break;
            }
    const bool letter[5] = {thing->letterE, thing->letterX, thing->letterT, thing->letterR,
                            thing->letterA};
    for (int i = 0; i < 5; ++i)
        if (letter[i]) letters[i] = 1;
    // Timers are added to, not restarted: a freeze picked up with 100 left gives 400.
    if (thing->freeze) g_world.freezeTimer += 300;
    if (thing->crystal) g_world.crystalTimer += 450;
    if (thing->invulnerable) protection += 600;
    if (thing->weather) g_world.weather.showerCounter += 600;
    if (thing->storm) {
        g_world.thunderStorm.stormCounter += 600;
        g_world.cometShower.showerCounter += 600;
    }
    // A hammer no stronger than the present one is ignored. Only levels 20 and 50 bring a new one.
    if (thing->hammerLevel > hammerStrength) {
        if (thing->hammerLevel == 20) TakeHammer(20, PA_HAMMER);
        if (thing->hammerLevel == 50) TakeHammer(50, PA_HAMMER_BIG);
    }
    if (thing->digLevel > digStrength) {
        if (thing->digLevel == 20) TakeDigTool(20, PA_SHOVEL);
        if (thing->digLevel == 50) TakeDigTool(50, PA_POWER_DRILL);
    }
    if (thing->alarmClock) g_world.timeBar.timeLeft = g_world.timeBar.timeTotal;
    g_world.score += thing->points;
    // Checked after this thing's letters are in, so the fifth letter pays out at once. Clearing
    // them makes the next life need a full set again.
    if (letters[0] && letters[1] && letters[2] && letters[3] && letters[4]) {
        for (uint8_t& l : letters) l = 0;
        ++lives;
    }
}

// Does not compare strengths itself; PickUp does that first. The slot picks the animation and
// leaves at most one hammer flag set.
void CPimbo::TakeHammer(int strength, int slot) {
    hammerStrength = strength;
    hammerAnim = anims[slot];
    hasHammerSmall = slot == PA_HAMMER_SMALL;
    hasHammerMedium = slot == PA_HAMMER;
    hasHammerBig = slot == PA_HAMMER_BIG;
}

void CPimbo::TakeDigTool(int strength, int slot) {
    digStrength = strength;
    digAnim = anims[slot];
    hasMattock = slot == PA_MATTOCK;
    hasShovel = slot == PA_SHOVEL;
    hasPowerDrill = slot == PA_POWER_DRILL;
}

bool CPimbo::Outdoes(const SThing& thing) const {
    return (thing.magicRing && holeBonus) ||
           (thing.digLevel != 0 && thing.digLevel <= digStrength) ||
           (thing.hammerLevel != 0 && thing.hammerLevel <= hammerStrength);
}
