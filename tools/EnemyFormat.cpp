// The enemy types: binary records and their readable text.
#include "tools/EnemyFormat.h"

#include "tools/Fields.h"
#include "tools/Source.h"

// Converts the enemy catalogue between its binary and text forms, with SEnemyFile as the common
// middle. ReadEnemyBinary and WriteEnemyBinary both hand each record to EnemyTypeFields, so one
// call defines the layout for both directions. ParseEnemyText reads the keywords that
// PrintEnemyText writes, one statement per line, with an enemy line opening each record. The order
// of the slot names below is the index into a record's anims in both text directions, so moving a
// name changes which animation a line refers to.
const char* const kEnemySlotNames[9] = {"walk",  "extra1",  "extra2", "extra3", "die",
                                        "climb", "special", "extra7", "trapped"};

namespace {

// Behaviour switches the game reads, by flag index.
const struct {
    const char* name;
    // Position in a record's flags: the parser stores 1 there for the bare name, and FlagName
    // searches by it for the printer.
    int index;
} kFlagNames[] = {{"teleports", 1}, {"flickers", 2}, {"swings", 8}};

// Returns null for an index without a name, such as 0 or 3, so the caller has to test the result
// before using it; 8 gives "swings".
const char* FlagName(int index) {
    for (const auto& f : kFlagNames)
        if (f.index == index) return f.name;
    return nullptr;
}

} // namespace

SEnemyFile ReadEnemyBinary(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    CFieldReader in(bytes, fileName);
    SEnemyFile file;
    // Count refuses anything outside 0..kMaxEnemyTypes before the resize, so a damaged count
    // cannot ask for a huge allocation.
    file.types.resize(static_cast<size_t>(in.Count("the type count", kMaxEnemyTypes)));
    for (SEnemyTypeRec& t : file.types) {
        // The two list lengths are passed beside the record rather than kept in it.
        // WriteEnemyBinary fills them from the lists; here they start at zero.
        int32_t points = 0, drops = 0;
        EnemyTypeFields(in, t, points, drops);
    }
    // Leftover bytes mean that the count or the layout does not match the file. Accepting them
    // would silently lose data when the records are written again.
    in.ExpectEnd();
    return file;
}

std::vector<uint8_t> WriteEnemyBinary(const SEnemyFile& file) {
    CFieldWriter out;
    // The count has to come first, because ReadEnemyBinary sizes its list from it before reading
    // any record.
    out.Int32(static_cast<int32_t>(file.types.size()));
    for (const SEnemyTypeRec& t : file.types) {
        // Taken from the lists themselves, so they match what is stored. The record's dropCount is
        // a separate value, set by its own keyword, and need not equal the number of drops.
        int32_t points = static_cast<int32_t>(t.points.size());
        int32_t drops = static_cast<int32_t>(t.drops.size());
        EnemyTypeFields(out, t, points, drops);
    }
    return out.Bytes();
}

SEnemyFile ParseEnemyText(CTextSource& source) {
    SEnemyFile file;
    // The record that the following lines fill in; null until the first enemy line.
    SEnemyTypeRec* t = nullptr;
    while (source.Next()) {
        const std::string& key = source.Keyword();
        if (key == "enemy") {
            // The count includes the keyword itself, so 2 means the keyword and one value, and
            // value 1 is the first word after the keyword.
            source.ExpectCount(2, "enemy \"name\"");
            file.types.emplace_back();
            // Growing the list may move all records, which leaves the old pointer dangling, so it
            // is taken afresh after each addition. Nothing else in the loop may grow the list.
            t = &file.types.back();
            t->name = source.String(1, "the type name");
            continue;
        }
        // Guards each branch below, which all write through the pointer without testing it again.
        if (!t) source.Fail("expected 'enemy \"name\"' before '" + key + "'");
        if (key == "reserved") {
            source.ExpectCount(2, "reserved N");
            t->reserved = source.Int32(1, "the reserved value");
        } else if (key == "weights") {
            source.ExpectCount(5, "weights random reverse chase flee");
            t->weightRandom = source.Int32(1, "the random weight");
            t->weightReverse = source.Int32(2, "the reverse weight");
            t->weightChase = source.Int32(3, "the chase weight");
            t->weightFlee = source.Int32(4, "the flee weight");
        } else if (key == "decide") {
            source.ExpectCount(2, "decide percent");
            t->decisionPercent = source.Int32(1, "the decision percent");
        } else if (key == "lives") {
            source.ExpectCount(2, "lives N");
            t->lives = source.Int32(1, "the lives");
        } else if (key == "traptime") {
            source.ExpectCount(2, "traptime frames");
            t->trapTime = source.Int32(1, "the trap time");
        } else if (key == "speed") {
            source.ExpectCount(3, "speed x y");
            t->speedX = source.Int32(1, "the horizontal speed");
            t->speedY = source.Int32(2, "the climbing speed");
        } else if (key == "generate") {
            source.ExpectCount(2, "generate N");
            t->canGenerate = source.Int32(1, "the generate value");
        } else if (key == "key") {
            // A bare keyword stands for 1, and the long form keeps other byte values: 1 is printed
            // as "key", 3 as "key 3".
            if (source.Count() == 1)
                t->isKey = 1;
            else if (source.Count() == 2)
                t->isKey = source.Byte(1, "the key flag");
            else
                source.Fail("expected 'key [N]'");
        } else if (key == "spare") {
            source.ExpectCount(2, "spare N");
            t->spare = source.Byte(1, "the spare byte");
        } else if (key == "circle") {
            source.ExpectCount(4, "circle radius x y");
            SEnemyPointRec p;
            p.radius = source.Int32(1, "the radius");
            p.x = source.Int32(2, "x");
            p.y = source.Int32(3, "y");
            // Circles and drops are appended in line order and may repeat, unlike single values,
            // where a later line replaces an earlier one.
            t->points.push_back(p);
        } else if (key == "anim") {
            source.ExpectCount(3, "anim slot \"name\"");
            const std::string& slot = source.Word(
                1, "a slot: walk, extra1, extra2, extra3, die, climb, special, extra7 or trapped");
            int index = -1;
            // Turns the slot name into its index: "die" is found at 4 and sets anims[4]. The index
            // stays -1 when no name matches, which must be caught before it is used.
            for (int i = 0; i < 9; ++i)
                if (slot == kEnemySlotNames[i]) index = i;
            if (index < 0)
                source.Fail("unknown slot '" + slot +
                            "': expected walk, extra1, extra2, extra3, die, climb, special, extra7 "
                            "or trapped");
            t->anims[index] = source.String(2, "the animation name");
        } else if (key == "flag") {
            source.ExpectCount(3, "flag index value");
            // The range 0..9 keeps the write below inside the ten flags that the printer goes
            // through.
            const int index = static_cast<int>(source.Integer(1, 0, 9, "the flag index"));
            t->flags[index] = source.Byte(2, "the flag value");
        } else if (key == "teleports" || key == "flickers" || key == "swings") {
            // These words repeat the names in kFlagNames. A name added only to the table would be
            // printed by PrintEnemyText but rejected here as an unknown keyword.
            source.ExpectCount(1, key.c_str());
            for (const auto& f : kFlagNames)
                if (key == f.name) t->flags[f.index] = 1;
        } else if (key == "dropcount") {
            source.ExpectCount(2, "dropcount N");
            t->dropCount = source.Int32(1, "the drop count");
        } else if (key == "drop") {
            source.ExpectCount(3, "drop \"thing\" chance");
            SEnemyDropRec d;
            d.thing = source.String(1, "the thing name");
            d.chance = source.Int32(2, "the chance in percent");
            t->drops.push_back(d);
        } else {
            source.Fail("unknown keyword '" + key + "'");
        }
    }
    return file;
}

std::string PrintEnemyText(const SEnemyFile& file) {
    std::string out;
    for (const SEnemyTypeRec& t : file.types) {
        out += "enemy " + Quote(t.name) + "\n";
        // A zero is left out, here and for the other optional values, so reading the text back
        // relies on a new record starting with zero in that field.
        if (t.reserved) out += "  reserved " + IntText(t.reserved) + "\n";
        out += "  weights " + IntText(t.weightRandom) + " " + IntText(t.weightReverse) + " " +
               IntText(t.weightChase) + " " + IntText(t.weightFlee) + "\n";
        out += "  decide " + IntText(t.decisionPercent) + "\n";
        out += "  lives " + IntText(t.lives) + "\n";
        out += "  traptime " + IntText(t.trapTime) + "\n";
        out += "  speed " + IntText(t.speedX) + " " + IntText(t.speedY) + "\n";
        if (t.canGenerate) out += "  generate " + IntText(t.canGenerate) + "\n";
        if (t.isKey == 1)
            out += "  key\n";
        else if (t.isKey)
            out += "  key " + IntText(t.isKey) + "\n";
        if (t.spare) out += "  spare " + IntText(t.spare) + "\n";
        for (int i = 0; i < 10; ++i) {
            if (!t.flags[i]) continue;
            const char* name = FlagName(i);
            // The short name can only express the value 1, so other values keep the numeric form.
            // With flags[8] at 1 the line is "swings", with 2 it is "flag 8 2", and an unnamed
            // flags[3] at 1 gives "flag 3 1".
            if (name && t.flags[i] == 1)
                out += std::string("  ") + name + "\n";
            else
                out += "  flag " + IntText(i) + " " + IntText(t.flags[i]) + "\n";
        }
        for (const SEnemyPointRec& p : t.points)
            out += "  circle " + IntText(p.radius) + " " + IntText(p.x) + " " + IntText(p.y) + "\n";
        // Slots are printed even when their name is empty, so each record shows all nine.
        for (int i = 0; i < 9; ++i)
            out += std::string("  anim ") + kEnemySlotNames[i] + " " + Quote(t.anims[i]) + "\n";
        if (t.dropCount) out += "  dropcount " + IntText(t.dropCount) + "\n";
        for (const SEnemyDropRec& d : t.drops)
            out += "  drop " + Quote(d.thing) + " " + IntText(d.chance) + "\n";
    }
    return out;
}
