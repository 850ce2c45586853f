// The things: binary records and their readable text.
#include "tools/ThingFormat.h"

#include "tools/Fields.h"
#include "tools/Source.h"

// Converts the list of things between packed bytes, an SThingFile in memory and keyword text. The
// byte form is a count followed by the records, with ThingFields called on each record in both
// directions. The text form opens a record with a thing line, and the keyword lines after it fill
// that record until the next one. Parser and printer share the names below: a name's position is
// its index in a record's switches, so moving one ties its keyword to another switch.
const char* const kThingSwitchNames[TS_COUNT] = {
    "baseball",   "bomb",         "blast",  "mine",    "magicring", "magicwand",
    "alarmclock", "invulnerable", "freeze", "crystal", "storm",     "weather"};

namespace {

constexpr int32_t kMaxThings =
    1023; // the catalogue appends its mine entry in the last of 1024 slots
const char kLetters[] = "EXTRA";

} // namespace

SThingFile ReadThingBinary(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    CFieldReader in(bytes, fileName);
    SThingFile file;
    file.things.resize(static_cast<size_t>(in.Count("the thing count", kMaxThings)));
    for (SThingRec& t : file.things) ThingFields(in, t);
    // This has to follow the loop, since the end of the data is due only once the last record has
    // been read.
    in.ExpectEnd();
    return file;
}

std::vector<uint8_t> WriteThingBinary(const SThingFile& file) {
    CFieldWriter out;
    // The count goes first because ReadThingBinary sizes its list from it before reading a record.
    out.Int32(static_cast<int32_t>(file.things.size()));
    for (const SThingRec& t : file.things) ThingFields(out, t);
    return out.Bytes();
}

SThingFile ParseThingText(CTextSource& source) {
    SThingFile file;
    SThingRec* t = nullptr;
    while (source.Next()) {
        const std::string& key = source.Keyword();
        if (key == "thing") {
            source.ExpectCount(2, "thing \"name\"");
            file.things.emplace_back();
            // Adding a record may move the whole vector, so the pointer is taken afresh after each
            // emplace_back and never kept across one.
            t = &file.things.back();
            t->name = source.String(1, "the thing name");
            continue;
        }
        // A property needs an open record; until the first thing line there is none to write to.
        if (!t) source.Fail("expected 'thing \"name\"' before '" + key + "'");
        if (key == "anim") {
            source.ExpectCount(2, "anim \"name\"");
            t->anim = source.String(1, "the animation name");
        } else if (key == "dig") {
            source.ExpectCount(2, "dig level");
            t->digLevel = source.SignedByte(1, "the dig level");
        } else if (key == "hammer") {
            source.ExpectCount(2, "hammer level");
            t->hammerLevel = source.SignedByte(1, "the hammer level");
        } else if (key == "letter") {
            source.ExpectCount(2, "letter E|X|T|R|A or letter N");
            if (source.IsNumber(1)) {
                t->letter = source.SignedByte(1, "the letter code");
            } else {
                const std::string& word = source.Word(1, "a letter");
                const size_t at = std::string(kLetters).find(word);
                // The length test is needed because find looks for substrings: "XT" would be found
                // at 1 and an empty word at 0.
                if (word.size() != 1 || at == std::string::npos)
                    source.Fail("expected a letter of EXTRA, found '" + word + "'");
                // Codes count from 1, leaving 0 for no letter: "X" is found at 1 and stored as 2.
                t->letter = static_cast<int8_t>(at + 1);
            }
        } else if (key == "toolbox") {
            if (source.Count() == 1)
                t->toolbox = 1;
            else if (source.Count() == 2)
                t->toolbox = source.Byte(1, "the toolbox switch");
            else
                source.Fail("expected 'toolbox [N]'");
        } else if (key == "points") {
            source.ExpectCount(2, "points N");
            t->points = source.Int32(1, "the points");
        } else {
            int index = -1;
            for (int i = 0; i < TS_COUNT; ++i)
                if (key == kThingSwitchNames[i]) index = i;
            // No name matched, so index is still -1 here; the lines below rely on Fail not
            // returning, as they use index as a subscript.
            if (index < 0) source.Fail("unknown keyword '" + key + "'");
            if (source.Count() == 1)
                t->switches[index] = 1;
            else if (source.Count() == 2)
                t->switches[index] = source.Byte(1, "the switch value");
            else
                source.Fail("expected '" + key + " [N]'");
        }
    }
    return file;
}

// Zero values are left out, so reading the text back gives the same record only if a new SThingRec
// starts with zeros. The name and the animation are printed even when empty.
std::string PrintThingText(const SThingFile& file) {
    std::string out;
    for (const SThingRec& t : file.things) {
        out += "thing " + Quote(t.name) + "\n";
        out += "  anim " + Quote(t.anim) + "\n";
        if (t.digLevel) out += "  dig " + IntText(t.digLevel) + "\n";
        if (t.hammerLevel) out += "  hammer " + IntText(t.hammerLevel) + "\n";
        for (int i = 0; i < TS_COUNT; ++i) {
            // A switch of 1 is printed as the bare keyword, which the parser reads as 1. Other
            // values keep their number, so 3 in the second switch becomes "bomb 3".
            if (t.switches[i] == 1)
                out += std::string("  ") + kThingSwitchNames[i] + "\n";
            else if (t.switches[i])
                out +=
                    std::string("  ") + kThingSwitchNames[i] + " " + IntText(t.switches[i]) + "\n";
        }
        // Codes 1 to 5 index the word from 0, so 2 prints as X. Codes outside that range are
        // printed as numbers, which the parser takes through its IsNumber branch.
        if (t.letter >= 1 && t.letter <= 5)
            out += std::string("  letter ") + kLetters[t.letter - 1] + "\n";
        else if (t.letter)
            out += "  letter " + IntText(t.letter) + "\n";
        if (t.toolbox == 1)
            out += "  toolbox\n";
        else if (t.toolbox)
            out += "  toolbox " + IntText(t.toolbox) + "\n";
        if (t.points) out += "  points " + IntText(t.points) + "\n";
    }
    return out;
}
