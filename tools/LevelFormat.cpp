// Level files: binary records and their readable text with the character grid.
#include "tools/LevelFormat.h"

#include "tools/Fields.h"
#include "tools/Source.h"

#include <map>

namespace {

// Converts a level between its record in memory, its binary bytes and an editable text whose map
// is a grid of characters explained by a legend. The binary reader and writer go through the same
// LevelFields call, so both follow one field order. The text parser and printer mirror each other
// in keywords, defaults and omissions, and a change to one needs its counterpart in the other. The
// word tables serve both directions, while the standard characters matter only to printing,
// because a parsed file brings its own legend.
SCellRec Cell(uint32_t kind, uint8_t look = 0, uint8_t surface = 0, uint8_t object = 0,
              uint8_t lift = 0, uint8_t dig = 0, uint8_t drop = 0) {
    SCellRec c;
    c.kind = kind;
    c.look = look;
    c.surface = surface;
    c.object = object;
    c.lift = lift;
    c.diggable = dig;
    c.drop = drop;
    return c;
}

// The standard legend: the characters a level maker draws with.
const struct {
    // The order of the entries is also the order in which PrintLevelText lists standard characters
    // in a legend. A character used here must stay out of kCustomChars, or two different cells
    // could be drawn alike.
    char c;
    SCellRec cell;
} kStandard[] = {
    {'.', Cell(0)},
    {'#', Cell(0, LOOK_SOIL)},
    {'X', Cell(0, LOOK_ROCK)},
    {'_', Cell(1)},
    {'=', Cell(1, 0, 0, 0, 0, 1)},
    {':', Cell(1, 0, 3, 0, 0, 1)},
    {'~', Cell(1, 0, 2)},
    {'I', Cell(1, 0, 1)},
    {'H', Cell(2)},
    {'T', Cell(1, 0, 0, 1)},
    {'^', Cell(1, 0, 0, 2)},
    {'L', Cell(1, 0, 0, 0, 2)},
    {'|', Cell(0, 0, 0, 0, 1)},
    {'S', Cell(1, LOOK_START)},
    {'v', Cell(0, 0, 0, 0, 0, 0, 1)},
};

// Characters for cells that the standard legend does not name, in the order the decompiler hands
// them out.
const char kCustomChars[] =
    "abcdefghijklmnopqrstuwxyz0123456789ABCDEFGJKMNOPQRUVWYZ!$%&*+,-/;<>?@[]{}()'";

// One legend word and the byte it sets. A word must be unique across the four tables below,
// because ParseLegendWords tries it against all of them and would otherwise set two fields.
struct SWordValue {
    const char* word;
    uint8_t value;
};
// Zero has no word in these tables: CellWords leaves a zero field out, so the absence of a word
// stands for it.
const SWordValue kLooks[] = {{"soil", LOOK_SOIL}, {"rock", LOOK_ROCK}, {"start", LOOK_START}};
const SWordValue kSurfaces[] = {{"ice", 1}, {"water", 2}, {"soft", 3}};
const SWordValue kObjects[] = {{"teleport", 1}, {"launchpad", 2}};
const SWordValue kLifts[] = {{"liftshaft", 1}, {"liftbase", 2}};

// Falls back to the generic name and the number, so a value without a word still survives the trip
// through text: surface 2 gives " water", surface 9 gives " surface 9". The leading space lets
// CellWords chain the parts.
template <size_t N>
std::string Named(const SWordValue (&table)[N], uint8_t value, const char* generic) {
    for (const SWordValue& w : table)
        if (w.value == value) return std::string(" ") + w.word;
    return std::string(" ") + generic + " " + IntText(value);
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise never be pushed. Runs of blanks
    // yield no empty words, so callers may look at the first character of any word.
    for (char c : text + " ") {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// Rejects blanks, control characters and bytes outside ASCII, whether char is signed or not: such
// a byte is either negative or above 0x7F.
bool ValidGridChar(char c) {
    return c > ' ' && c < 0x7F && c != '"' && c != '`';
}

} // namespace

// Builds the words in the order kind, look, surface, object, lift, dig, drop. A walkable cell with
// surface 3 and diggable 1 becomes "walk soft dig".
std::string CellWords(const SCellRec& c) {
    std::string out;
    if (c.kind == 0)
        out = " air";
    else if (c.kind == 1)
        out = " walk";
    else if (c.kind == 2)
        out = " ladder";
    else
        out = " kind " + IntText(c.kind);
    if (c.look) out += Named(kLooks, c.look, "look");
    if (c.surface) out += Named(kSurfaces, c.surface, "surface");
    if (c.object) out += Named(kObjects, c.object, "object");
    if (c.lift) out += Named(kLifts, c.lift, "lift");
    // A bare "dig" or "drop" means 1, and other nonzero values carry their number, as
    // ParseLegendWords expects.
    if (c.diggable) out += c.diggable == 1 ? " dig" : " dig " + IntText(c.diggable);
    if (c.drop) out += c.drop == 1 ? " drop" : " drop " + IntText(c.drop);
    // Drops the leading space; the kind is always written, so there is at least one character to
    // remove.
    return out.substr(1);
}

// The whole cell has to match: soil that is also diggable is not '#', and gets 0 here and a custom
// character in the printer.
char StandardCellChar(const SCellRec& cell) {
    for (const auto& s : kStandard)
        if (s.cell == cell) return s.c;
    return 0;
}

SLevelRec ReadLevelBinary(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    CFieldReader in(bytes, fileName);
    SLevelRec l;
    // The counts are not part of SLevelRec; they exist just for LevelFields, which needs somewhere
    // to put them while reading.
    int32_t props = 0, enemies = 0;
    LevelFields(in, l, props, enemies);
    // Has to follow the last field, since it checks the position that LevelFields leaves behind.
    in.ExpectEnd();
    return l;
}

std::vector<uint8_t> WriteLevelBinary(const SLevelRec& l) {
    CFieldWriter out;
    // The counts are taken from the lists at the moment of writing, so editing a list needs no
    // second update elsewhere.
    int32_t props = static_cast<int32_t>(l.props.size());
    int32_t enemies = static_cast<int32_t>(l.enemies.size());
    LevelFields(out, l, props, enemies);
    return out.Bytes();
}

namespace {

// Turns the words after a legend character into a cell. The kind comes first; the other words may
// follow in any order, and a repeated one overrides the earlier value.
SCellRec ParseLegendWords(const CTextSource& source, const std::vector<std::string>& words) {
    SCellRec c;
    size_t i = 0;
    // Reads the word after the current one and steps onto it, so that the loop's own ++i then
    // moves past the number. It relies on Fail not returning, as the next lines index words[i +
    // 1].
    auto number = [&](const char* what, int64_t max) -> int64_t {
        if (i + 1 >= words.size())
            source.Fail(std::string("expected a number after '") + what + "'");
        char* end = nullptr;
        // A trailing letter as in "12x" leaves *end nonzero and fails. A number too large for long
        // long is clamped by strtoll and then fails the test against max.
        const long long v = std::strtoll(words[i + 1].c_str(), &end, 10);
        if (*end || v < 0 || v > max)
            source.Fail(std::string("expected a number 0..") + std::to_string(max) + " after '" +
                        what + "'");
        ++i;
        return v;
    };
    if (words.empty()) source.Fail("expected the cell's kind: air, walk, ladder or kind N");
    for (; i < words.size(); ++i) {
        const std::string& w = words[i];
        bool matched = false;
        // Kind words count in first place only: in "walk ladder" the second word reaches the
        // unknown-word failure.
        if (i == 0) {
            if (w == "air")
                c.kind = 0;
            else if (w == "walk")
                c.kind = 1;
            else if (w == "ladder")
                c.kind = 2;
            else if (w == "kind")
                c.kind = static_cast<uint32_t>(number("kind", UINT32_MAX));
            else
                source.Fail("expected the cell's kind (air, walk, ladder or kind N), found '" + w +
                            "'");
            continue;
        }
        for (const auto& t : kLooks)
            if (w == t.word) c.look = t.value, matched = true;
        for (const auto& t : kSurfaces)
            if (w == t.word) c.surface = t.value, matched = true;
        for (const auto& t : kObjects)
            if (w == t.word) c.object = t.value, matched = true;
        for (const auto& t : kLifts)
            if (w == t.word) c.lift = t.value, matched = true;
        if (matched) continue;
        // These generic names take the values that have no word. For dig and drop the number is
        // optional, so the next word is examined first: "dig 3" stores 3, while "dig drop" stores
        // 1 in both fields.
        if (w == "look")
            c.look = static_cast<uint8_t>(number("look", 255));
        else if (w == "surface")
            c.surface = static_cast<uint8_t>(number("surface", 255));
        else if (w == "object")
            c.object = static_cast<uint8_t>(number("object", 255));
        else if (w == "lift")
            c.lift = static_cast<uint8_t>(number("lift", 255));
        else if (w == "dig")
            c.diggable =
                (i + 1 < words.size() && std::isdigit(static_cast<unsigned char>(words[i + 1][0])))
                    ? static_cast<uint8_t>(number("dig", 255))
                    : 1;
        else if (w == "drop")
            c.drop =
                (i + 1 < words.size() && std::isdigit(static_cast<unsigned char>(words[i + 1][0])))
                    ? static_cast<uint8_t>(number("drop", 255))
                    : 1;
        else
            source.Fail("unknown cell word '" + w +
                        "': expected soil, rock, start, ice, water, soft, teleport, launchpad, "
                        "liftshaft, liftbase, dig, drop");
    }
    return c;
}

// Returns null for a kind without a name, which tells the printer to write the number. The names
// must match those accepted after "sky" in ParseLevelText.
const char* SkyName(uint32_t sky) {
    switch (sky) {
    case 0:
        return "storm";
    case 1:
        return "comets";
    case 2:
        return "lava";
    default:
        return nullptr;
    }
}

} // namespace

// Reads line by line through three parts, header, legend and lists, and never goes back to an
// earlier one. Grid characters are resolved at the very end, because the legend comes after the
// grid. Errors are reported through Fail, or through CDataError once the lines are used up.
SLevelRec ParseLevelText(CTextSource& source, const EnemyHeightFn& heights) {
    SLevelRec l;
    if (!source.Next() || source.Keyword() != "level")
        source.Fail("expected 'level' at the start of the file");
    int notes = 0, backgrounds = 0;
    bool haveGrid = false;
    std::vector<std::string> rows;
    std::map<char, SCellRec> legend;
    std::map<char, int> legendLines;
    // HEADER lasts until the grid has been read, LEGEND until the first line that does not look
    // like a legend entry, LISTS until the end of the file.
    enum { HEADER, LEGEND, LISTS } part = HEADER;
    while (source.Next()) {
        if (part == LEGEND) {
            // A legend entry is recognised by shape, one character alone or followed by a blank.
            // The raw line is needed because that character may be any valid grid character, not
            // just one that could begin a keyword.
            const std::string raw = source.RawLine();
            if (raw.size() == 1 || (raw.size() > 1 && (raw[1] == ' ' || raw[1] == '\t'))) {
                const char c = raw[0];
                if (!ValidGridChar(c))
                    source.Fail(std::string("'") + c + "' cannot be a grid character");
                if (legend.count(c))
                    source.Fail(std::string("'") + c + "' is already in the legend");
                // A character with nothing after it gives an empty word list, which
                // ParseLegendWords refuses.
                legend[c] = ParseLegendWords(source, SplitWords(raw.substr(1)));
                legendLines[c] = source.LineNumber();
                continue;
            }
            // The line that ended the legend is not consumed: it falls through and is handled
            // below as a prop or an enemy.
            part = LISTS;
        }
        const std::string& key = source.Keyword();
        if (part == HEADER && key == "grid") {
            source.ExpectCount(1, "grid");
            // The rows are pulled here directly, bypassing the keyword handling, since a row is
            // plain characters. Their length is checked now, their characters after the legend is
            // known.
            for (int r = 0; r < kGridRows; ++r) {
                if (!source.Next())
                    source.Fail("expected 11 grid rows of 20 characters, found " +
                                std::to_string(r));
                const std::string raw = source.RawLine();
                if (raw.size() != kGridColumns)
                    source.Fail("expected a grid row of 20 characters, found " +
                                std::to_string(raw.size()));
                rows.push_back(raw);
            }
            if (!source.Next() || source.Keyword() != "legend")
                source.Fail("expected 'legend' after the 11 grid rows");
            haveGrid = true;
            part = LEGEND;
            continue;
        }
        // Header lines may come in any order, and a repeated single-value line replaces the
        // earlier one. The counts passed to ExpectCount include the keyword, so the first value is
        // word 1.
        if (part == HEADER) {
            if (key == "title") {
                source.ExpectCount(2, "title \"text\"");
                l.strings[0] = source.String(1, "the title");
            } else if (key == "note") {
                source.ExpectCount(2, "note \"text\"");
                // Notes fill strings[1] to strings[6]. A seventh would land in strings[7], which
                // holds the next level's file name.
                if (notes >= 6) source.Fail("at most 6 note lines");
                l.strings[1 + notes++] = source.String(1, "the note");
            } else if (key == "next") {
                source.ExpectCount(2, "next \"levelNN.lvl\"");
                l.strings[7] = source.String(1, "the next level's file name");
            } else if (key == "final") {
                if (source.Count() == 1)
                    l.finalLevel = 1;
                else if (source.Count() == 2)
                    l.finalLevel = source.Byte(1, "the final flag");
                else
                    source.Fail("expected 'final [N]'");
            } else if (key == "world") {
                source.ExpectCount(2, "world N");
                l.world = source.Int32(1, "the world number");
            } else if (key == "sky") {
                source.ExpectCount(2, "sky storm|comets|lava|N");
                // Numbers are accepted beside the three names, so that kinds SkyName cannot name
                // can be read back.
                if (source.IsNumber(1))
                    l.skyKind = source.UInt32(1, "the sky kind");
                else {
                    const std::string& w = source.Word(1, "the sky kind");
                    if (w == "storm")
                        l.skyKind = 0;
                    else if (w == "comets")
                        l.skyKind = 1;
                    else if (w == "lava")
                        l.skyKind = 2;
                    else
                        source.Fail("expected storm, comets, lava or a number, found '" + w + "'");
                }
            } else if (key == "hole") {
                source.ExpectCount(2, "hole \"animation\"");
                l.holeAnim = source.String(1, "the hole animation name");
            } else if (key == "background") {
                source.ExpectCount(2, "background \"file.tga\"");
                if (backgrounds >= 6) source.Fail("at most 6 backgrounds");
                l.backgrounds[backgrounds++] = source.String(1, "the background file name");
            } else if (key == "header") {
                source.ExpectCount(5, "header N N N N");
                l.reserved1 = source.UInt32(1, "a reserved value");
                l.reserved2 = source.Byte(2, "a reserved byte");
                l.reserved3 = source.Byte(3, "a reserved byte");
                l.reserved4 = source.UInt32(4, "a reserved value");
            } else if (key == "trailer") {
                source.ExpectCount(5, "trailer \"text\" N N N");
                l.trailerString = source.String(1, "the reserved string");
                // The three numbers are words 2 to 4, after the keyword and the string.
                for (int i = 0; i < 3; ++i)
                    l.trailerInts[i] =
                        source.UInt32(static_cast<size_t>(2 + i), "a reserved value");
            } else {
                source.Fail("unknown keyword '" + key + "' in the level header");
            }
            continue;
        }
        if (key == "prop") {
            source.ExpectAtLeast(4, "prop \"animation\" x y [depth N] [flipx [N]] [flipy [N]] "
                                    "[reserved N N N N N N N]");
            SPropRec p;
            p.anim = source.String(1, "the prop's animation name");
            p.x = source.Int32(2, "the prop's x");
            p.y = source.Int32(3, "the prop's y");
            // Options may come in any order; each one advances i over its own values, so the loop
            // resumes at the next option word.
            for (size_t i = 4; i < source.Count(); ++i) {
                const std::string& w = source.Word(i, "depth, flipx, flipy or reserved");
                if (w == "depth") {
                    p.depth = source.Int32(++i, "the depth");
                } else if (w == "flipx" || w == "flipy") {
                    // The flip is 1 unless a number follows, which matches the printer's short
                    // form.
                    uint8_t v = 1;
                    if (source.IsNumber(i + 1)) v = source.Byte(++i, "the flip value");
                    (w == "flipx" ? p.flipX : p.flipY) = v;
                } else if (w == "reserved") {
                    // All seven values are required, in this order. Each ++i stands in its own
                    // statement, which fixes the order in which the words are taken.
                    p.reserved1 = source.UInt32(++i, "a reserved value");
                    p.reserved2 = source.UInt32(++i, "a reserved value");
                    p.reserved3 = source.UInt32(++i, "a reserved value");
                    p.reserved4 = source.Byte(++i, "a reserved byte");
                    p.reserved5 = source.Byte(++i, "a reserved byte");
                    p.reserved6 = source.UInt32(++i, "a reserved value");
                    p.reserved7 = source.UInt32(++i, "a reserved value");
                } else {
                    source.Fail("unknown prop word '" + w +
                                "': expected depth, flipx, flipy or reserved");
                }
            }
            l.props.push_back(p);
        } else if (key == "enemy") {
            SLevelEnemyRec e;
            e.type = source.String(1, "the enemy type name");
            // The word after the type selects the form: "at" gives a pixel position that is stored
            // unchanged, anything else has to be a column from 0 to 19 and a row from 0 to 10.
            if (source.IsWord(2, "at")) {
                source.ExpectCount(5, "enemy \"type\" at x y");
                e.x = source.Int32(3, "x");
                e.y = source.Int32(4, "y");
            } else {
                source.ExpectCount(4, "enemy \"type\" column row");
                const int col =
                    static_cast<int>(source.Integer(2, 0, kGridColumns - 1, "the column"));
                const int row = static_cast<int>(source.Integer(3, 0, kGridRows - 1, "the row"));
                // Calling an empty std::function would throw, so a missing height source is
                // treated like an unknown type.
                const int height = heights ? heights(e.type) : -1;
                if (height < 0)
                    source.Fail("enemy type \"" + e.type +
                                "\" is unknown, so its cell cannot be placed: write 'at x y'");
                // Puts the lower edge of the picture on the lower edge of the cell. For row 5 and
                // height 48, y is 160 + 32 - 48 = 144, and 144 + 48 = 192 is where row 6 begins.
                e.x = 32 * col;
                e.y = 32 * row + 32 - height;
            }
            l.enemies.push_back(e);
        } else {
            source.Fail("unknown keyword '" + key + "': expected prop or enemy after the legend");
        }
    }
    // Without this, a file that ends inside the header would leave rows empty, and the loop below
    // would index past it.
    if (!haveGrid) source.Fail("expected 'grid' followed by 11 rows and a legend");
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c) {
            // Rows are indexed row first, l.cells column first; swapping the indices would run out
            // of range on a 20 x 11 grid.
            const char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            auto found = legend.find(ch);
            // The position is built by hand, counting from 0, because the source has already moved
            // on to the end of the file.
            if (found == legend.end())
                throw CDataError(source.FileName() + ": grid row " + std::to_string(r) +
                                 " column " + std::to_string(c) + ": '" + ch +
                                 "' is not in the legend");
            l.cells[c][r] = found->second;
        }
    return l;
}

// Writes the text in the order ParseLevelText requires: header, grid, legend, then props and
// enemies. Values equal to what the parser assumes for a missing line or option are mostly left
// out.
std::string PrintLevelText(const SLevelRec& l, const EnemyHeightFn& heights) {
    std::string out = "level\n";
    if (!l.strings[0].empty()) out += "  title " + Quote(l.strings[0]) + "\n";
    // Finds the last note in use. Empty notes before it are still printed to hold their place:
    // with notes 1 and 3 set, three lines appear and the middle one is "".
    int notes = 6;
    while (notes > 0 && l.strings[notes].empty()) --notes;
    for (int i = 1; i <= notes; ++i) out += "  note " + Quote(l.strings[i]) + "\n";
    if (!l.strings[7].empty()) out += "  next " + Quote(l.strings[7]) + "\n";
    if (l.finalLevel == 1)
        out += "  final\n";
    else if (l.finalLevel)
        out += "  final " + IntText(l.finalLevel) + "\n";
    out += "  world " + IntText(l.world) + "\n";
    const char* sky = SkyName(l.skyKind);
    // The pointer from c_str() belongs to a temporary that lives until the end of this statement,
    // so it must not be kept in a variable.
    out += std::string("  sky ") + (sky ? sky : IntText(l.skyKind).c_str()) + "\n";
    out += "  hole " + Quote(l.holeAnim) + "\n";
    // Empty names are printed too. The parser fills the slots in order, and skipping one would
    // shift those behind it.
    for (const std::string& b : l.backgrounds) out += "  background " + Quote(b) + "\n";
    // One nonzero value brings out the whole line, as the parser takes either all four or none.
    if (l.reserved1 || l.reserved2 || l.reserved3 || l.reserved4)
        out += "  header " + IntText(l.reserved1) + " " + IntText(l.reserved2) + " " +
               IntText(l.reserved3) + " " + IntText(l.reserved4) + "\n";
    if (!l.trailerString.empty() || l.trailerInts[0] || l.trailerInts[1] || l.trailerInts[2])
        out += "  trailer " + Quote(l.trailerString) + " " + IntText(l.trailerInts[0]) + " " +
               IntText(l.trailerInts[1]) + " " + IntText(l.trailerInts[2]) + "\n";

    // Characters: the standard ones, then custom ones in reading order.
    std::vector<std::pair<SCellRec, char>> used;
    std::vector<std::pair<SCellRec, char>> custom;
    size_t nextCustom = 0;
    // Gives equal cells the same character and records each new pairing in used, from which the
    // legend is written later.
    auto charFor = [&](const SCellRec& cell) -> char {
        for (const auto& u : used)
            if (u.first == cell) return u.second;
        char c = StandardCellChar(cell);
        if (!c) {
            // The - 1 leaves out the terminating zero of the string, which must not be handed out
            // as a character.
            if (nextCustom >= sizeof kCustomChars - 1)
                throw CDataError("more different cells than grid characters");
            c = kCustomChars[nextCustom++];
        }
        used.push_back({cell, c});
        return c;
    };
    // The grid has to be produced before the legend, because walking the cells is what fills used.
    out += "grid\n";
    for (int r = 0; r < kGridRows; ++r) {
        out += "  ";
        for (int c = 0; c < kGridColumns; ++c) out += charFor(l.cells[c][r]);
        out += "\n";
    }
    out += "legend\n";
    // Lists just the standard characters that occur in this level, in the fixed order of kStandard
    // rather than in order of appearance.
    for (const auto& s : kStandard)
        for (const auto& u : used)
            if (u.second == s.c) out += std::string("  ") + s.c + " " + CellWords(u.first) + "\n";
    // The first nextCustom entries are the ones handed out, so the custom part follows the order
    // of first use in the grid.
    for (size_t i = 0; i < nextCustom; ++i)
        for (const auto& u : used)
            if (u.second == kCustomChars[i])
                out += std::string("  ") + u.second + " " + CellWords(u.first) + "\n";

    for (const SPropRec& p : l.props) {
        out += "prop " + Quote(p.anim) + " " + IntText(p.x) + " " + IntText(p.y);
        if (p.depth) out += " depth " + IntText(p.depth);
        if (p.flipX) out += p.flipX == 1 ? " flipx" : " flipx " + IntText(p.flipX);
        if (p.flipY) out += p.flipY == 1 ? " flipy" : " flipy " + IntText(p.flipY);
        // The seven values have no separate keywords, so a single nonzero one forces all of them
        // to be written.
        if (p.reserved1 || p.reserved2 || p.reserved3 || p.reserved4 || p.reserved5 ||
            p.reserved6 || p.reserved7)
            out += " reserved " + IntText(p.reserved1) + " " + IntText(p.reserved2) + " " +
                   IntText(p.reserved3) + " " + IntText(p.reserved4) + " " + IntText(p.reserved5) +
                   " " + IntText(p.reserved6) + " " + IntText(p.reserved7);
        out += "\n";
    }
    for (const SLevelEnemyRec& e : l.enemies) {
        const int height = heights ? heights(e.type) : -1;
        // Reverses the parser's formula: y 144 with height 48 gives 144 - 32 + 48 = 160, which is
        // row 5. The 64-bit type keeps a y near the lower limit from overflowing.
        const int64_t rowTimes32 = static_cast<int64_t>(e.y) - 32 + height;
        // The cell form is used only when parsing it gives back exactly the same x and y. An x of
        // 40 leaves 8 after division by 32, so that enemy is written with "at"; so is one outside
        // the grid or of unknown height.
        if (height >= 0 && e.x % 32 == 0 && e.x >= 0 && e.x / 32 < kGridColumns &&
            rowTimes32 % 32 == 0 && rowTimes32 >= 0 && rowTimes32 / 32 < kGridRows)
            out += "enemy " + Quote(e.type) + " " + IntText(e.x / 32) + " " +
                   IntText(rowTimes32 / 32) + "\n";
        else
            out += "enemy " + Quote(e.type) + " at " + IntText(e.x) + " " + IntText(e.y) + "\n";
    }
    return out;
}
