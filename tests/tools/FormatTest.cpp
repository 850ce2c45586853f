// The data formats byte by byte: hand-made fixtures of the edge cases, compiled and decompiled.
#include "tools/Formats.h"
#include "tools/MenuFormat.h"
#include "tools/SoundFormat.h"
#include "tools/Source.h"
#include "tools/ThingFormat.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Little-endian bytes assembled field by field, the way the game reads them.
class CBytes {
public:
    // Shifts of 0, 8, 16 and 24 push the low byte first. The cast to unsigned keeps the bit
    // pattern of a negative number, so -2 becomes FE FF FF FF.
    CBytes& I32(int32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
        return *this;
    }
    // Copies the bit pattern with memcpy instead of converting the number, then reuses I32 for the
    // byte order: 1.25f is 0x3FA00000 and comes out as 00 00 A0 3F.
    CBytes& F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return I32(static_cast<int32_t>(bits));
    }
    CBytes& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // One length byte, then the characters with no terminator, so an empty string is a single zero
    // byte. The length must fit in that byte: keep fixture strings to 255 characters or fewer.
    CBytes& Str(const std::string& s) {
        U8(static_cast<uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // The same layout as Str but with a four-byte length, which the menu format uses.
    CBytes& Text32(const std::string& s) {
        I32(static_cast<int32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    std::vector<uint8_t> bytes;
};

// Compiles the text, compares the bytes, and decompiles them back to the same text.
void ExpectRoundTrip(const std::string& kind, const std::string& text,
                     const std::vector<uint8_t>& expected, const EnemyHeightFn& heights = nullptr) {
    const std::vector<uint8_t> bytes = CompileText(kind, text, "fixture.txt", heights);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(DecompileBinary(kind, bytes, "fixture.bin", heights), text);
}

} // namespace

// The first animation sets many fields and the second sets only what is required, which pins down
// both the explicit values and the defaults. Backslashes in names are plain characters on both
// sides.
TEST(Formats, AnimationNameWithFoldersAndNumberedFrames) {
    const std::string text = "anim \"fx\\smoke\\Boom\" 64 48 once\n"
                             "  values 1 -2 3 4\n"
                             "  blend srcalpha one\n"
                             "  sound \"boom.wav\"\n"
                             "  frames \"fx\\boom_##.tga\" 8 10\n"
                             "  frame \"fx\\last.tga\" 7\n"
                             "anim \"Plain\" 32 32\n";
    CBytes b;
    b.I32(2)
        .Str("fx\\smoke\\Boom")
        .I32(4)
        .U8(0)
        .I32(1)
        .I32(-2)
        .I32(3)
        .I32(64)
        .I32(48)
        .I32(0x302)
        .I32(1)
        .I32(4)
        .Str("boom.wav");
    b.Str("fx\\boom_08.tga")
        .I32(0)
        .Str("fx\\boom_09.tga")
        .I32(0)
        .Str("fx\\boom_10.tga")
        .I32(0)
        .Str("fx\\last.tga")
        .I32(7);
    // The defaults: with neither 'once' nor 'loop' the flag byte is 1, where 'once' gave 0 above;
    // with no 'blend' line the pair is 0x302 and 0x303; no frames and no sound leave a zero count
    // and an empty string.
    b.Str("Plain")
        .I32(0)
        .U8(1)
        .I32(0)
        .I32(0)
        .I32(0)
        .I32(32)
        .I32(32)
        .I32(0x302)
        .I32(0x303)
        .I32(0)
        .Str("");
    ExpectRoundTrip("anims", text, b.bytes);
}

TEST(Formats, EnemyPointsKeepTheRadiusFirst) {
    const std::string text = "enemy \"caves\\deep\\Mole\"\n"
                             "  weights 10 20 30 40\n"
                             "  decide 50\n"
                             "  lives 3\n"
                             "  traptime 5\n"
                             "  speed 2 4\n"
                             "  generate 1\n"
                             "  key\n"
                             "  teleports\n"
                             "  flag 5 7\n"
                             "  swings\n"
                             "  circle 10 16 20\n"
                             "  anim walk \"MoleWalk\"\n"
                             "  anim extra1 \"\"\n"
                             "  anim extra2 \"\"\n"
                             "  anim extra3 \"\"\n"
                             "  anim die \"MoleDie\"\n"
                             "  anim climb \"MoleClimb\"\n"
                             "  anim special \"MoleSpecial\"\n"
                             "  anim extra7 \"\"\n"
                             "  anim trapped \"MoleTrapped\"\n"
                             "  dropcount 2\n"
                             "  drop \"Bomb\" 50\n";
    CBytes b;
    b.I32(1)
        .Str("caves\\deep\\Mole")
        .I32(0)
        .I32(10)
        .I32(20)
        .I32(30)
        .I32(40)
        .I32(50)
        .I32(3)
        .I32(5)
        .I32(2)
        .I32(4)
        .I32(1);
    b.U8(1).U8(0).I32(1).I32(10).I32(16).I32(20);
    // Nine names in a fixed slot order with no slot numbers stored, so an unused slot still takes
    // its place as an empty string. Leaving one out would shift the later names into the wrong
    // slots.
    for (const char* a :
         {"MoleWalk", "", "", "", "MoleDie", "MoleClimb", "MoleSpecial", "", "MoleTrapped"})
        b.Str(a);
    // Ten single-byte flags. 'flag 5 7' puts the value 7 at index 5, counted from zero; a flag
    // without a word of its own can still be written by its index.
    for (uint8_t f : {0, 1, 0, 0, 0, 7, 0, 0, 1, 0}) b.U8(f);
    // The 2 comes from 'dropcount' and the 1 is the number of 'drop' lines that follow. They are
    // separate values and need not agree.
    b.I32(2).I32(1).Str("Bomb").I32(50);
    ExpectRoundTrip("enemies", text, b.bytes);
}

TEST(Formats, ThingsWithLettersAndToolLevels) {
    const std::string text = "thing \"Drill\"\n"
                             "  anim \"ThingDrill\"\n"
                             "  dig 50\n"
                             "  hammer -3\n"
                             "  baseball\n"
                             "  weather 2\n"
                             "  letter R\n"
                             "  toolbox\n"
                             "  points 250\n"
                             "thing \"Odd\"\n"
                             "  anim \"\"\n"
                             "  letter 6\n";
    CBytes b;
    // Both fit in one byte; the negative one is stored in two's complement, so -3 becomes 0xFD and
    // must be read back as signed.
    b.I32(2).Str("Drill").U8(50).U8(0xFD);
    // Twelve tool bytes: 'baseball' without a number means 1 in the first, and 'weather 2' puts
    // its 2 in the last.
    for (uint8_t s : {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}) b.U8(s);
    // The letter is its position in EXTRA counted from 1, so R is 4. The animation name comes last
    // in the record, although the text gives it first.
    b.U8(4).U8(1).I32(250).Str("ThingDrill");
    b.Str("Odd").U8(0).U8(0);
    for (int i = 0; i < 12; ++i) b.U8(0);
    // 6 lies past the five letters of EXTRA, so the text keeps it as a number instead of losing
    // it.
    b.U8(6).U8(0).I32(0).Str("");
    ExpectRoundTrip("things", text, b.bytes);
}

TEST(Formats, SoundTreeKeepsGapsAndSwitchedOffParts) {
    const std::string text = "emptygroups 2\n"
                             "group \"Pimbo\"\n"
                             "  emptyevents 1\n"
                             "  event \"PimboMattock\" \"dig\"\n"
                             "    pitch 1.25\n"
                             "    gain 0.5\n"
                             "    reserved -1\n"
                             "    wave \"a.wav\"\n"
                             "    wave off \"\"\n"
                             "    wave \"b.wav\"\n"
                             "  event off \"Quiet\"\n"
                             "group off \"Menu\"\n"
                             "  event \"MenuClick\"\n"
                             "    wave 3 \"click.wav\"\n";
    // This fixture is compiled and read back into records first, because the full binary is too
    // large to write out by hand. The checks below then look at positions: two empty groups put
    // "Pimbo" at index 2, and its one empty event puts "PimboMattock" at index 1.
    const std::vector<uint8_t> bytes = CompileText("sounds", text, "fixture.txt");
    const SSoundFile file = ReadSoundBinary(bytes, "main.sel");
    EXPECT_TRUE(file.groups[0].IsEmpty());
    EXPECT_EQ(file.groups[2].on, 1);
    EXPECT_TRUE(file.groups[2].events[0].IsEmpty());
    const SSoundEventRec& dig = file.groups[2].events[1];
    EXPECT_EQ(dig.name, "PimboMattock");
    EXPECT_EQ(dig.note, "dig");
    // Pitch is held as raw bits, so this compares the exact pattern and not a rounded number.
    EXPECT_EQ(dig.pitchBits, FloatBitsOf(1.25f));
    EXPECT_EQ(dig.slots[2].file, "b.wav");
    // The switched-off wave still takes slot 1; that is why "b.wav" is found in slot 2.
    EXPECT_EQ(dig.slots[1].on, 0);
    EXPECT_EQ(file.groups[2].events[2].on, 0);
    // An event with no 'pitch' line gets 1.0, not zero.
    EXPECT_EQ(file.groups[2].events[2].pitchBits, FloatBitsOf(1.0f));
    EXPECT_EQ(file.groups[3].on, 0);
    // The number after 'wave' is stored as the on value itself, so values other than 0 and 1
    // survive.
    EXPECT_EQ(file.groups[3].events[0].slots[0].on, 3);
    // The fixed tree: 64 groups of 256 events of 16 slots, every string with its length byte.
    size_t size = 0;
    // Adds up the size from the parts: a group has an on byte and a length byte, an event two
    // length bytes, three four-byte numbers and an on byte, a slot a length byte and an on byte.
    // An empty event is therefore 2 + 12 + 1 + 32 = 47 bytes.
    for (const SSoundGroupRec& g : file.groups) {
        size += 2 + g.name.size();
        for (const SSoundEventRec& e : g.events) {
            size += 2 + e.name.size() + e.note.size() + 12 + 1;
            for (const SSoundSlotRec& s : e.slots) size += 2 + s.file.size();
        }
    }
    EXPECT_EQ(bytes.size(), size);
    EXPECT_EQ(DecompileBinary("sounds", bytes, "main.sel"), text);
    // The first event of the first used group, byte by byte.
    CBytes head;
    // The field order differs from the text: the reserved number comes before pitch and gain, and
    // in a slot the on byte follows the file name.
    head.Str("PimboMattock")
        .Str("dig")
        .I32(-1)
        .F32(1.25f)
        .F32(0.5f)
        .U8(1)
        .Str("a.wav")
        .U8(1)
        .Str("")
        .U8(0)
        .Str("b.wav")
        .U8(1);
    // Skips the two empty groups: 2 * (2 + 256 * 47) = 24068 bytes.
    const size_t groupStart = 2 * (2 + 256 * (2 + 12 + 1 + 16 * 2));
    // Then the group's on and length bytes, the five letters of "Pimbo" and one empty event of 47
    // bytes: 24068 + 7 + 47 = 24122. Renaming the group or changing the empty counts in the text
    // moves this offset.
    const size_t eventStart = groupStart + 2 + 5 + (2 + 12 + 1 + 16 * 2);
    EXPECT_TRUE(std::equal(head.bytes.begin(), head.bytes.end(),
                           bytes.begin() + static_cast<long>(eventStart)));
}

TEST(Formats, LevelWithLiftBasesNoPropsAndCellEnemies) {
    std::string text = "level\n"
                       "  title \"Lift test\"\n"
                       "  note \"first\"\n"
                       "  note \"\"\n"
                       "  note \"third\"\n"
                       "  next \"level02.lvl\"\n"
                       "  final\n"
                       "  world 3\n"
                       "  sky lava\n"
                       "  hole \"Hole\"\n"
                       "  background \"a.tga\"\n"
                       "  background \"b.tga\"\n"
                       "  background \"c.tga\"\n"
                       "  background \"d.tga\"\n"
                       "  background \"e.tga\"\n"
                       "  background \"f.tga\"\n"
                       "  header 1 2 3 4\n"
                       "grid\n";
    for (int r = 0; r < 10; ++r) text += "  ....................\n";
    text += "  _SL..........|.....L\n";
    text += "legend\n  . air\n  _ walk\n  L walk liftbase\n  | air liftshaft\n  S walk start\n";
    text += "enemy \"Mole\" 3 10\nenemy \"Mole\" at 5 7\nenemy \"Ghost\" at 64 0\n";
    const EnemyHeightFn heights = [](const std::string& type) {
        return type == "MOLE" || type == "Mole" ? 48 : -1;
    };
    CBytes b;
    b.U8(1).I32(1).U8(2).U8(3).I32(4).I32(2);
    // The empty second note keeps its own line because a later note is in use, while the three
    // empty strings after "third" produce no lines.
    for (const char* s : {"Lift test", "first", "", "third", "", "", "", "level02.lvl"}) b.Str(s);
    for (const char* s : {"a.tga", "b.tga", "c.tga", "d.tga", "e.tga", "f.tga"}) b.Str(s);
    b.I32(0);
    // Cells are stored column by column, so the column loop must be the outer one. Each cell is a
    // four-byte kind and six single bytes.
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 11; ++r) {
            uint32_t kind = 0;
            uint8_t lift = 0, look = 0;
            if (r == 10 && c == 0) kind = 1;
            // The comma joins both assignments under the one condition, so the start look is set
            // only in this cell.
            if (r == 10 && c == 1) kind = 1, look = 3;
            if (r == 10 && (c == 2 || c == 19)) kind = 1, lift = 2;
            if (r == 10 && c == 13) lift = 1;
            b.I32(static_cast<int32_t>(kind)).U8(0).U8(0).U8(lift).U8(look).U8(0).U8(0);
        }
    // A cell position becomes the enemy's top left corner in pixels: column 3 gives 3 * 32 = 96,
    // and row 10 gives the bottom of the cell less the height, 352 - 48 = 304. The second Mole is
    // at x 5, which no cell yields, so it keeps 'at'.
    b.I32(3)
        .I32(96)
        .I32(32 * 10 + 32 - 48)
        .Str("Mole")
        .I32(5)
        .I32(7)
        .Str("Mole")
        .I32(64)
        .I32(0)
        .Str("Ghost");
    // With no 'trailer' line its string is empty and its three numbers are zero; the world number
    // and the hole name close the file.
    b.Str("").I32(0).I32(0).I32(0).I32(3).Str("Hole");
    ExpectRoundTrip("level", text, b.bytes, heights);
}

TEST(Formats, LevelPropsAndCustomCells) {
    std::string text = "level\n"
                       "  world 0\n"
                       "  sky storm\n"
                       "  hole \"\"\n";
    for (int i = 0; i < 6; ++i) text += "  background \"\"\n";
    // 4294967295 is the largest unsigned 32-bit value, so the trailer numbers must not pass
    // through a signed type.
    text += "  trailer \"x\" 1 2 4294967295\ngrid\n";
    text += "  ab..................\n";
    for (int r = 1; r < 11; ++r) text += "  ....................\n";
    text += "legend\n  . air\n  a kind 7 look 9 ice object 5 lift 6 dig 3 drop 4\n  b walk soft "
            "teleport dig drop\n";
    text +=
        "prop \"Tree\" -5 12 depth -3 flipx flipy 2 reserved 1 2 3 4 5 6 7\nprop \"Rock\" 0 0\n";
    const std::vector<uint8_t> bytes = CompileText("level", text, "fixture.txt");
    const SLevelRec level = ReadLevelBinary(bytes, "x.lvl");
    // An assertion that stops the test, since the next lines index into props.
    ASSERT_EQ(level.props.size(), 2u);
    EXPECT_EQ(level.props[0].depth, -3);
    EXPECT_EQ(level.props[0].flipY, 2);
    EXPECT_EQ(level.props[0].reserved5, 5);
    // Cells are indexed by column, then row: 'a' is column 0 and 'b' column 1 of the top row. Kind
    // 7 has no word in the legend and is kept as a number.
    EXPECT_EQ(level.cells[0][0].kind, 7u);
    EXPECT_EQ(level.cells[0][0].drop, 4);
    EXPECT_EQ(level.cells[1][0].surface, 3);
    EXPECT_EQ(level.trailerInts[2], 4294967295u);
    EXPECT_EQ(DecompileBinary("level", bytes, "x.lvl"), text);
}

TEST(Formats, LevelsMenuTextsHaveThirtyTwoBitLengths) {
    std::string text = "world open\n  level open \"a\" \"ai\" \"level01.lvl\"\n  level locked "
                       "\"b\" \"bi\" \"level02.lvl\"\n";
    text += "world 5\n";
    for (int w = 2; w < 10; ++w) text += "world locked\n";
    // No world count is stored, as there must be ten: each world is an open byte, a four-byte
    // level count and its levels. 'world 5' shows that an open byte other than 0 or 1 is kept.
    CBytes b;
    b.U8(1)
        .I32(2)
        .U8(1)
        .Text32("a")
        .Text32("ai")
        .Text32("level01.lvl")
        .U8(0)
        .Text32("b")
        .Text32("bi")
        .Text32("level02.lvl");
    b.U8(5).I32(0);
    for (int w = 2; w < 10; ++w) b.U8(0).I32(0);
    ExpectRoundTrip("menu", text, b.bytes);
}

TEST(Formats, FloatsAndOddBytesSurviveExactly) {
    SSoundFile file;
    // A NaN never equals itself and a plain decimal would lose its low bits, so the text has to
    // carry it as hexadecimal bits.
    file.groups[1].events[3].pitchBits = 0x7FC00001; // a NaN
    file.groups[1].events[3].gainBits = FloatBitsOf(0.1f);
    // The explicit length of 6 counts a, the quote, b, the backtick, c and the byte 0xFF.
    file.groups[1].events[3].name = std::string("a\"b`c\xff", 6);
    const std::vector<uint8_t> bytes = WriteSoundBinary(file);
    const std::string text = DecompileBinary("sounds", bytes, "main.sel");
    EXPECT_NE(text.find("pitch 0x7FC00001"), std::string::npos) << text;
    EXPECT_NE(text.find("gain 0.1\n"), std::string::npos) << text;
    // A backtick and two hex digits stand for a byte that cannot be printed as it is. The backtick
    // needs escaping too, or the reader would take it for the start of an escape.
    EXPECT_NE(text.find("\"a`22b`60c`FF\""), std::string::npos) << text;
    EXPECT_EQ(CompileText("sounds", text, "x.txt"), bytes);
}

TEST(Formats, DamagedBinariesAreRefusedWithTheirOffset) {
    // The smallest one-thing file is 28 bytes: count 4, name 2, dig and hammer 2, tools 12, letter
    // and toolbox 2, points 4, animation name 2. The cut copy lacks byte 27, the "B" its length
    // byte promised; the longer copy has a stray byte 28.
    const std::vector<uint8_t> good = CompileText("things", "thing \"A\"\n  anim \"B\"\n", "x.txt");
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    const struct {
        std::string kind;
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"things", cut, "things.thx: byte 27: the file ends inside the animation name"},
        {"things", longer, "things.thx: byte 28: unexpected bytes after the last field"},
        {"things", CBytes().I32(-1).bytes,
         "things.thx: byte 0: the thing count -1 is out of range 0..1023"},
        {"menu", {}, "things.thx: byte 0: the file ends inside a world's open flag"},
    };
    for (const auto& c : cases) {
        try {
            // The file name is only repeated in the message, so the menu case can share it.
            // Reaching the line after this call means that the damage was accepted.
            DecompileBinary(c.kind, c.bytes, "things.thx");
            ADD_FAILURE() << c.message;
        } catch (const CDataError& error) {
            // The message is a std::string, so this compares text and not pointers.
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(Formats, BadSourcesNameFileLineAndWhatWasExpected) {
    const struct {
        std::string kind, text, message;
    } cases[] = {
        {"anims", "anim \"A\" 32\n",
         "src.txt:1: expected 'anim \"name\" width height [once | loop N]'"},
        {"anims", "\n\nframe \"x.tga\"\n",
         "src.txt:3: expected 'anim \"name\" width height' before 'frame'"},
        {"anims", "anim \"A\" 32 x\n",
         "src.txt:1: expected the height (a whole number), found 'x'"},
        {"anims", "anim \"A 32 32\n",
         "src.txt:1: string not closed: expected '\"' before the end of the line"},
        {"anims", "anim \"A\" 1 1\n  blend up down\n",
         "src.txt:2: unknown blend factor 'up': expected zero, one, srcalpha, oneminussrcalpha, "
         "... or a number"},
        {"anims", "anim \"A\" 1 1\n  frames \"a_#.tga\" 0 10\n",
         "src.txt:2: frame number 10 does not fit in 1 '#'"},
        {"enemies", "enemy \"A\"\n  anim feet \"x\"\n",
         "src.txt:2: unknown slot 'feet': expected walk, extra1, extra2, extra3, die, climb, "
         "special, extra7 or trapped"},
        {"things", "thing \"A\"\n  letter Q\n", "src.txt:2: expected a letter of EXTRA, found 'Q'"},
        {"things", "thing \"A\"\n  points 99999999999\n",
         "src.txt:2: the points 99999999999 is out of range -2147483648..2147483647"},
        {"sounds", "event \"A\"\n", "src.txt:1: expected 'group \"name\"' first"},
        {"menu", "world open\n", "src.txt:2: expected 10 worlds, found 1"},
        {"menu", "world ajar\n", "src.txt:1: expected open, locked or a number, found 'ajar'"},
        {"level", "grid\n", "src.txt:1: expected 'level' at the start of the file"},
        {"level", "level\ngrid\n  ...\n",
         "src.txt:3: expected a grid row of 20 characters, found 3"},
        {"level", "level\n  world 0\n  colour red\n",
         "src.txt:3: unknown keyword 'colour' in the level header"},
    };
    for (const auto& c : cases) {
        try {
            CompileText(c.kind, c.text, "src.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CDataError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(Formats, LevelGridCharactersMustBeInTheLegend) {
    std::string text = "level\ngrid\n";
    // Nine dots stand before the Z, and rows and columns count from 0 without the indent, hence
    // row 4 column 9. The legend follows the grid, so an unknown character can be found only once
    // both are read.
    for (int r = 0; r < 11; ++r)
        text += r == 4 ? "  .........Z..........\n" : "  ....................\n";
    text += "legend\n  . air\n";
    try {
        CompileText("level", text, "l.txt");
        ADD_FAILURE();
    } catch (const CDataError& error) {
        // Both sides are character pointers here, so EXPECT_EQ would compare addresses;
        // EXPECT_STREQ compares the text.
        EXPECT_STREQ(error.what(), "l.txt: grid row 4 column 9: 'Z' is not in the legend");
    }
}
