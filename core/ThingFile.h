// "Levels\things.thx" as the file lays it out, written once: the game's
// thing catalogue, the data tools and the test fixtures all read and write
// a thing through ThingFields.
//
// The file: a 32-bit count, then that many records of the fields below.
#pragma once

#include <cstdint>
#include <string>

// The one-byte switches of a thing, in file order after the two tool levels.
enum EThingSwitch {
    TS_BASEBALL,
    TS_BOMB,
    TS_BLAST,
    TS_MINE,
    TS_MAGIC_RING,
    TS_MAGIC_WAND,
    TS_ALARM_CLOCK,
    TS_INVULNERABLE,
    TS_FREEZE,
    TS_CRYSTAL,
    TS_STORM,
    TS_WEATHER,
    TS_COUNT
};

struct SThingRec {
    std::string name;
    int8_t digLevel = 0, hammerLevel = 0;
    uint8_t switches[TS_COUNT] = {};
    int8_t letter = 0; // 1..5 = E, X, T, R, A
    uint8_t toolbox = 0;
    int32_t points = 0;
    std::string anim;
};

// The fewest bytes a record takes: two empty names, sixteen bytes and the points.
constexpr long kMinThingBytes = 1 + 16 + 4 + 1;

// One record's fields in file order. `io` reads (SThingRec) or writes
// (const SThingRec) each through Field(value, what); see core/BinaryIO.h
// for the game's reader and a writer to memory.
template <typename IO, typename Thing> void ThingFields(IO& io, Thing& thing) {
    io.Field(thing.name, "a thing name");
    io.Field(thing.digLevel, "digLevel");
    io.Field(thing.hammerLevel, "hammerLevel");
    for (auto& on : thing.switches) io.Field(on, "a switch");
    io.Field(thing.letter, "the letter");
    io.Field(thing.toolbox, "the toolbox switch");
    io.Field(thing.points, "the points");
    io.Field(thing.anim, "the animation name");
}
