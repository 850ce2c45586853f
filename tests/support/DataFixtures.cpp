// Small data files for tests.
#include "support/DataFixtures.h"

#include "core/AnimFile.h"
#include "core/BinaryIO.h"
#include "core/EnemyFile.h"
#include "core/LevelFile.h"
#include "core/ThingFile.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

// Test data is built here in memory, as byte vectors in the layouts the game reads. CBytes appends
// raw values and returns itself, so calls can be chained. The Make functions and
// SLevelFixture::Bytes instead copy plain fixture structs into the records of the core headers and
// hand those to the field functions, which write through a CByteFields. Where a count can be
// overridden it travels apart from the record, so a fixture may declare more or fewer entries than
// it holds.
CBytes& CBytes::I32(int32_t v) {
    // The unsigned cast lets the shift fill with zeros and the narrowing keeps the low byte, so
    // 0x01020304 comes out as 04 03 02 01 whatever the host's byte order.
    for (int shift = 0; shift < 32; shift += 8)
        data_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
    return *this;
}

CBytes& CBytes::U8(uint8_t v) {
    data_.push_back(v);
    return *this;
}

CBytes& CBytes::Str(const std::string& text) {
    // The length must fit one byte, so a text may have up to 255 characters; no terminator follows
    // it.
    data_.push_back(static_cast<uint8_t>(text.size()));
    data_.insert(data_.end(), text.begin(), text.end());
    return *this;
}

CBytes& CBytes::F32(float v) {
    int32_t bits;
    // Copying the bits keeps the float's exact pattern where a cast would round it: 1.0f is
    // 0x3F800000 and is written 00 00 80 3F.
    std::memcpy(&bits, &v, sizeof bits);
    return I32(bits);
}

std::vector<uint8_t> MakeAnimLibrary(const std::vector<SAnimFixture>& anims) {
    CByteFields out;
    out.Field(static_cast<int32_t>(anims.size()), "the count");
    for (const SAnimFixture& anim : anims) {
        SAniAnim record;
        record.name = anim.name;
        record.loop = anim.loop ? 1 : 0;
        record.width = anim.width;
        record.height = anim.height;
        // The frame count rules, not the length of images: 3 frames with one name in images show
        // that picture first and the shared image twice. Names beyond the count are ignored.
        for (int f = 0; f < anim.frames; ++f)
            record.frames.push_back({f < static_cast<int>(anim.images.size())
                                         ? anim.images[static_cast<size_t>(f)]
                                         : anim.image,
                                     0});
        AnimFields(out, std::as_const(record));
    }
    return out.bytes;
}

SLevelFixture SLevelFixture::Floor() {
    SLevelFixture level;
    // Rows count downwards from 0, so 10 is the last of the 11; the others keep their default
    // cells of kind 0.
    level.Row(10, "####################");
    return level;
}

void SLevelFixture::Row(int row, const std::string& picture) {
    // A short picture leaves the columns to its right as they were, and characters past the
    // twentieth are ignored. The row itself must lie between 0 and 10.
    for (int col = 0; col < 20 && col < static_cast<int>(picture.size()); ++col) {
        // Starting from a blank cell means that drawing over a row also clears old flags. '.' and
        // unknown characters store this blank cell.
        SCellFixture cell;
        switch (picture[static_cast<size_t>(col)]) {
        case '#':
            cell.kind = 1;
            break;
        case 'H':
            cell.kind = 2;
            break;
        case 'D':
            cell.kind = 1;
            cell.diggable = 1;
            break;
        case 'T':
            cell.kind = 1;
            cell.objectKind = 1;
            break;
        case 'L':
            cell.kind = 1;
            cell.liftKind = 2;
            break;
        case '|':
            // Unlike the lift base, the shaft has no walkable kind; liftKind alone marks it.
            cell.kind = 0;
            cell.liftKind = 1;
            break;
        default:
            break;
        }
        cells[col][row] = cell;
    }
}

std::vector<uint8_t> SLevelFixture::Bytes() const {
    SLevelRec level;
    level.finalLevel = finalLevel;
    level.skyKind = skyKind;
    // Slot 7 of the strings names the level that follows, which is how the levels are chained into
    // a campaign.
    level.strings[7] = nextLevel;
    std::copy(std::begin(backgrounds), std::end(backgrounds), std::begin(level.backgrounds));
    for (const SPropFixture& prop : props) {
        SPropRec record;
        record.x = prop.x;
        record.y = prop.y;
        record.depth = prop.depth;
        record.flipX = prop.flipX;
        record.flipY = prop.flipY;
        record.anim = prop.anim;
        level.props.push_back(record);
    }
    for (int col = 0; col < 20; ++col)
        for (int row = 0; row < 11; ++row) {
            const SCellFixture& c = cells[col][row];
            // The values are matched by position, so their order must stay that of the cell
            // record's members.
            level.cells[col][row] = {static_cast<uint32_t>(c.kind),
                                     c.surfaceKind,
                                     c.objectKind,
                                     c.liftKind,
                                     c.reserved,
                                     c.diggable,
                                     c.dropCell};
        }
    for (const SEnemyFixture& enemy : enemies)
        level.enemies.push_back({enemy.x, enemy.y, enemy.type});
    level.world = world;
    level.holeAnim = holeAnim;
    // INT32_MIN stands for no override, which leaves zero and other negative counts free to be
    // written. With two props and an override of 5, the level declares five.
    int32_t propCount =
        propCountOverride != INT32_MIN ? propCountOverride : static_cast<int32_t>(props.size());
    int32_t enemyCount =
        enemyCountOverride != INT32_MIN ? enemyCountOverride : static_cast<int32_t>(enemies.size());
    CByteFields out;
    LevelFields(out, std::as_const(level), propCount, enemyCount);
    return out.bytes;
}

std::vector<uint8_t> MakeEnemyCatalogue(const std::vector<SEnemyTypeFixture>& types) {
    CByteFields out;
    out.Field(static_cast<int32_t>(types.size()), "the count");
    for (const SEnemyTypeFixture& type : types) {
        SEnemyTypeRec record;
        record.name = type.name;
        record.weightRandom = type.weightRandom;
        record.weightReverse = type.weightReverse;
        record.weightChase = type.weightChase;
        record.weightFlee = type.weightFlee;
        record.decisionPercent = type.decisionPercent;
        record.lives = type.lives;
        record.trapTime = type.trapTime;
        record.speedX = type.speedX;
        record.speedY = type.speedY;
        record.canGenerate = type.canGenerate;
        record.isKey = type.isKey;
        // Three numbers make one point, and an incomplete tail is dropped: 7 numbers give 2
        // points. Adding to p, not subtracting from the size, keeps an empty list from wrapping
        // around.
        for (size_t p = 0; p + 2 < type.points.size(); p += 3)
            record.points.push_back({type.points[p], type.points[p + 1], type.points[p + 2]});
        std::copy(std::begin(type.anims), std::end(type.anims), std::begin(record.anims));
        std::copy(std::begin(type.flags), std::end(type.flags), std::begin(record.flags));
        // This is the fixture's own number, not the length of drops; the number of entries is
        // worked out separately below.
        record.dropCount = type.dropCount;
        for (const SEnemyDropFixture& drop : type.drops)
            record.drops.push_back({drop.thing, drop.chance});
        // The default counts whole points, not numbers, so six values are declared as 2.
        int32_t points = type.pointCountOverride != INT32_MIN
                             ? type.pointCountOverride
                             : static_cast<int32_t>(record.points.size());
        int32_t drops = type.dropEntryCountOverride != INT32_MIN
                            ? type.dropEntryCountOverride
                            : static_cast<int32_t>(record.drops.size());
        EnemyTypeFields(out, std::as_const(record), points, drops);
    }
    return out.bytes;
}

std::vector<uint8_t> MakeThingCatalogue(const std::vector<SThingFixture>& things,
                                        int32_t declared) {
    CByteFields out;
    // The override changes just the declared number. The loop still writes the things given, so
    // declaring 3 with one thing promises two that never come.
    out.Field(declared != INT32_MIN ? declared : static_cast<int32_t>(things.size()), "the count");
    for (const SThingFixture& thing : things) {
        SThingRec record;
        record.name = thing.name;
        record.digLevel = thing.digLevel;
        record.hammerLevel = thing.hammerLevel;
        std::copy(std::begin(thing.flags), std::end(thing.flags), std::begin(record.switches));
        record.letter = thing.letter;
        record.toolbox = thing.toolbox;
        record.points = thing.points;
        record.anim = thing.anim;
        ThingFields(out, std::as_const(record));
    }
    return out.bytes;
}
