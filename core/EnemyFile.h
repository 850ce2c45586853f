// "Levels\enemy.en" as the file lays it out, written once: the game's enemy
// catalogue, the data tools and the test fixtures all read and write an
// enemy type through EnemyTypeFields.
//
// The file: a 32-bit count, then that many type records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SEnemyPointRec {
    int32_t radius = 0, x = 0, y = 0; // the file stores the radius first
};

struct SEnemyDropRec {
    std::string thing;
    int32_t chance = 0;
};

struct SEnemyTypeRec {
    std::string name;
    int32_t reserved = 0;
    int32_t weightRandom = 0, weightReverse = 0, weightChase = 0, weightFlee = 0;
    int32_t decisionPercent = 0, lives = 0, trapTime = 0, speedX = 0, speedY = 0, canGenerate = 0;
    uint8_t isKey = 0, spare = 0;
    std::vector<SEnemyPointRec> points;
    std::string anims[9];
    uint8_t flags[10] = {};
    int32_t dropCount = 0;
    std::vector<SEnemyDropRec> drops;
};

// The fewest bytes a type record takes, and a point and a drop entry.
constexpr long kMinEnemyTypeBytes = 1 + 11 * 4 + 2 + 4 + 9 + 10 + 4 + 4;
constexpr long kEnemyPointBytes = 3 * 4;
constexpr long kMinEnemyDropBytes = 1 + 4;
// The most types a catalogue holds, and points and drop entries one type
// holds: the game stops reading there, and the data tools refuse a file that
// declares more. (The game keeps a type's first 512 points and 256 drop
// entries and reads past the rest.)
constexpr int32_t kMaxEnemyTypes = 256;
constexpr int32_t kMaxEnemyPoints = 4096;
constexpr int32_t kMaxEnemyDrops = 4096;

// A list of records: sized through ListToEnd(list, count, fewest bytes a
// record takes) where it begins, each record read or written while
// More(), and the list then cut to the records handled (Trim).
template <typename IO, typename List, typename Fields>
void ListFields(IO& io, List& list, int32_t count, long recordBytes, Fields fields) {
    io.ListToEnd(list, count, recordBytes);
    size_t handled = 0;
    for (auto& record : list) {
        if (!io.More()) break;
        fields(record);
        ++handled;
    }
    io.Trim(list, handled);
}

// One type's fields in file order. `io` reads (SEnemyTypeRec) or writes
// (const SEnemyTypeRec) each field through Field(value, what) and the two
// list counts through Count(value, what, limit). pointCount and dropEntries
// are the counts as the file holds them: read into, or written from.
template <typename IO, typename Type>
void EnemyTypeFields(IO& io, Type& type, int32_t& pointCount, int32_t& dropEntries) {
    io.Field(type.name, "a type name");
    io.Field(type.reserved, "the reserved value");
    io.Field(type.weightRandom, "weightRandom");
    io.Field(type.weightReverse, "weightReverse");
    io.Field(type.weightChase, "weightChase");
    io.Field(type.weightFlee, "weightFlee");
    io.Field(type.decisionPercent, "decisionPercent");
    io.Field(type.lives, "lives");
    io.Field(type.trapTime, "trapTime");
    io.Field(type.speedX, "speedX");
    io.Field(type.speedY, "speedY");
    io.Field(type.canGenerate, "canGenerate");
    io.Field(type.isKey, "isKey");
    io.Field(type.spare, "the spare byte");
    io.Count(pointCount, "the point count", kMaxEnemyPoints);
    ListFields(io, type.points, pointCount, kEnemyPointBytes, [&io](auto& point) {
        io.Field(point.radius, "a point radius");
        io.Field(point.x, "a point x");
        io.Field(point.y, "a point y");
    });
    for (auto& anim : type.anims) io.Field(anim, "an animation name");
    for (auto& flag : type.flags) io.Field(flag, "a flag");
    io.Field(type.dropCount, "dropCount");
    io.Count(dropEntries, "the drop entry count", kMaxEnemyDrops);
    ListFields(io, type.drops, dropEntries, kMinEnemyDropBytes, [&io](auto& drop) {
        io.Field(drop.thing, "a thing name");
        io.Field(drop.chance, "a drop chance");
    });
}
