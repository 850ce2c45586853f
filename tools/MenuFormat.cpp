// The levels menu: ten worlds with their levels, and its readable text.
#include "tools/MenuFormat.h"

#include "tools/Fields.h"
#include "tools/Source.h"

namespace {

// Converts the levels menu between its record, its binary bytes and a text of "world" lines, each
// followed by the "level" lines that belong to it. Reading and writing the bytes share
// MenuWorldHead and MenuLevelFields, so both keep one layout. ReadOpen and OpenText are inverses
// and have to change together: 1 is open, 0 is locked, other values stay numbers.
uint8_t ReadOpen(const CTextSource& source) {
    if (source.IsNumber(1)) return source.Byte(1, "the open flag");
    const std::string& w = source.Word(1, "open or locked");
    if (w == "open") return 1;
    if (w == "locked") return 0;
    source.Fail("expected open, locked or a number, found '" + w + "'");
}

std::string OpenText(uint8_t value) {
    if (value == 1) return "open";
    if (value == 0) return "locked";
    return IntText(value);
}

} // namespace

SMenuFile ReadMenuBinary(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    CFieldReader in(bytes, fileName);
    SMenuFile file;
    for (SMenuWorldRec& w : file.worlds) {
        int32_t levels = 0;
        MenuWorldHead(in, w, levels);
        // The head delivers the number of levels, so it must be read before the list is sized and
        // filled.
        w.levels.resize(static_cast<size_t>(levels));
        for (SMenuLevelRec& l : w.levels) MenuLevelFields(in, l);
    }
    in.ExpectEnd();
    return file;
}

std::vector<uint8_t> WriteMenuBinary(const SMenuFile& file) {
    CFieldWriter out;
    for (const SMenuWorldRec& w : file.worlds) {
        // The count comes from the list itself, never from a stored value.
        int32_t levels = static_cast<int32_t>(w.levels.size());
        MenuWorldHead(out, w, levels);
        for (const SMenuLevelRec& l : w.levels) MenuLevelFields(out, l);
    }
    return out.Bytes();
}

SMenuFile ParseMenuText(CTextSource& source) {
    SMenuFile file;
    // Index of the world that level lines are added to; -1 until the first world line.
    int world = -1;
    while (source.Next()) {
        const std::string& key = source.Keyword();
        if (key == "world") {
            source.ExpectCount(2, "world open|locked");
            // Counts up before the test, so an eleventh world fails before it is used as an index.
            if (++world >= 10) source.Fail("more than 10 worlds");
            file.worlds[world].open = ReadOpen(source);
        } else if (key == "level") {
            if (world < 0) source.Fail("expected 'world open|locked' before 'level'");
            source.ExpectCount(
                5, "level open|locked \"active picture\" \"inactive picture\" \"levelNN.lvl\"");
            SMenuWorldRec& w = file.worlds[world];
            if (w.levels.size() >= kMenuMaxLevels) source.Fail("more than 50 levels in one world");
            SMenuLevelRec l;
            l.open = ReadOpen(source);
            l.activePicture = source.String(2, "the active picture name");
            l.inactivePicture = source.String(3, "the inactive picture name");
            l.levelFile = source.String(4, "the level file name");
            w.levels.push_back(l);
        } else {
            source.Fail("unknown keyword '" + key + "': expected world or level");
        }
    }
    // The index of the last world is one less than their number: a text with four worlds ends at 3
    // and reports 4.
    if (world != 9) source.Fail("expected 10 worlds, found " + std::to_string(world + 1));
    return file;
}

std::string PrintMenuText(const SMenuFile& file) {
    std::string out;
    for (const SMenuWorldRec& w : file.worlds) {
        out += "world " + OpenText(w.open) + "\n";
        // Levels go directly under their world, since the parser attaches them to the latest world
        // line.
        for (const SMenuLevelRec& l : w.levels)
            out += "  level " + OpenText(l.open) + " " + Quote(l.activePicture) + " " +
                   Quote(l.inactivePicture) + " " + Quote(l.levelFile) + "\n";
    }
    return out;
}
