// The animations the world's code looks up by name, and Pimbo's animation
// slots they fill. The data check holds the built animation library against
// these lists, so each name is written once.
#pragma once

// Animation slots of Pimbo's table.
enum EPimboAnim {
    PA_WALK = 0,
    PA_IDLE = 1,
    PA_FALL = 3,
    PA_LADDER = 6,
    PA_LADDER_IDLE = 7,
    PA_HAMMER_SMALL = 9,
    PA_HAMMER = 10,
    PA_HAMMER_BIG = 11,
    PA_MATTOCK = 12,
    PA_SHOVEL = 13,
    PA_POWER_DRILL = 14,
    PA_THROW = 15,
    PA_DROP_NEAR = 18,
    PA_STAND = 29,
    PA_TRANSPORT = 32,
    PA_TELEPORT = 33,
    PA_TURN_RIGHT = 34,
    PA_TURN_LEFT = 35,
    PA_CURRENT = 36,
    PA_RAINBOW = 37,
    PA_FREEZE = 38,
    PA_FOOTPRINT = 39,
    PA_SLOTS = 40,
};

namespace worldanims {

// Pimbo's slots and their animations, looked up in this order.
struct SSlotName {
    int slot;
    const char* name;
};
inline constexpr SSlotName kPimbo[] = {
    {PA_WALK, "Pimbo_walk"},
    {PA_IDLE, "Pimbo_idle"},
    {PA_FALL, "pimbo_Fall"},
    {PA_LADDER, "Pimbo_Ladder"},
    {PA_LADDER_IDLE, "Pimbo_LadderIdle"},
    {PA_HAMMER_SMALL, "pimbo_HammerSmall"},
    {PA_HAMMER, "pimbo_Hammer"},
    {PA_HAMMER_BIG, "pimbo_HammerBig"},
    {PA_MATTOCK, "pimbo_mattock"},
    {PA_SHOVEL, "pimbo_showel"},
    {PA_POWER_DRILL, "pimbo_powerdrill"},
    {PA_THROW, "pimbo_Throw"},
    {PA_DROP_NEAR, "pimbo_DropNear"},
    {PA_STAND, "Pimbo_idle"},
    {PA_TRANSPORT, "pimbo_transport"},
    {PA_TELEPORT, "pimbo_Teleport"},
    {PA_TURN_RIGHT, "pimbo_turn_right"},
    {PA_TURN_LEFT, "pimbo_turn_left"},
    {PA_RAINBOW, "rainbow"},
    {PA_FREEZE, "Pimbo_FreezeParticle"},
    {PA_FOOTPRINT, "FootPrint"},
};

// The world's effects, in EEffectAnim order.
inline constexpr const char* kEffects[] = {"Heart",       "Blood",   "Boom",     "Crystal",
                                           "LadderMagic", "Miracle", "wPartice", "Wave"};
inline constexpr const char* kLift = "Lift";
inline constexpr const char* kBlastBeam = "BlastBeam";
inline constexpr const char* kBlast = "Blast";

} // namespace worldanims
