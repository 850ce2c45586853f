// The game's string value and the length-prefixed strings of data files.
#include "core/Str.h"
#include "core/BinaryIO.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

// Capacity counts the closing zero, so even an empty text needs room for 1. An empty literal gives
// the same result as no argument.
TEST(Str, EmptyStringHasCapacityOne) {
    CStr empty;
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_EQ(empty.Capacity(), 1);
    EXPECT_STREQ(empty.c_str(), "");
    EXPECT_EQ(CStr("").Capacity(), 1);
}

// The numbers fit three ranges: 64 up to length 63, then twice the length plus 2, and from 2048 on
// the length plus 4097. So 64 gives 130, 2047 gives 4096, and 2048 gives 6145.
TEST(Str, CapacityFollowsTheLengthRule) {
    const struct {
        int length;
        int capacity;
    } cases[] = {{1, 64},      {63, 64},     {64, 130},   {100, 202},
                 {2047, 4096}, {2048, 6145}, {3000, 7097}};
    for (const auto& c : cases) {
        const CStr s(std::string(static_cast<size_t>(c.length), 'x').c_str());
        EXPECT_EQ(s.Length(), c.length);
        EXPECT_EQ(s.Capacity(), c.capacity) << "length " << c.length;
        EXPECT_EQ(CStr(s).Capacity(), c.capacity) << "a copy keeps the capacity";
    }
}

TEST(Str, ConcatenationPutsTheTextFirst) {
    const CStr name("level02.lvl");
    const CStr path = "levels\\" + name;
    // 7 characters of "levels\" and 11 of "level02.lvl" make 18, which still falls in the 64
    // range.
    EXPECT_EQ(path.Length(), 18);
    EXPECT_EQ(path.Capacity(), 64);
    EXPECT_STREQ(path.c_str(), "levels\\level02.lvl");
    // Joining builds a new string and leaves its operand as it was.
    EXPECT_STREQ(name.c_str(), "level02.lvl");
    EXPECT_STREQ((name + ".bak").c_str(), "level02.lvl.bak");
    EXPECT_STREQ((CStr("a") + CStr("b")).c_str(), "ab");
}

TEST(Str, AssignmentReusesOrResizesTheBuffer) {
    CStr s;
    s = "abc";
    EXPECT_EQ(s.Capacity(), 64);
    s = std::string(100, 'y').c_str();
    EXPECT_EQ(s.Capacity(), 202);
    s = "short"; // 2 * 5 + 2 is below 202: shrinks to the rule's size
    EXPECT_EQ(s.Capacity(), 64);
    // Assigning a string to itself must not lose the text by releasing or clearing the buffer
    // before it is copied.
    s = s;
    EXPECT_STREQ(s.c_str(), "short");
    // The source lies inside the string's own buffer, two characters in. Its text has to be taken
    // before the buffer is overwritten or released.
    s = s.c_str() + 2;
    EXPECT_STREQ(s.c_str(), "ort");
}

TEST(Str, PositionsAreOneBased) {
    CStr s("Pimbo");
    EXPECT_EQ(s.GetAt(1), 'P');
    EXPECT_EQ(s.GetAt(5), 'o');
    // Positions 0 and 6 lie just outside the five letters; reading there gives 0.
    EXPECT_EQ(s.GetAt(0), 0);
    EXPECT_EQ(s.GetAt(6), 0);
    // SetAt returns the string, so calls can be chained. The two writes outside the text are
    // ignored and do not lengthen it.
    s.SetAt(1, 'L').SetAt(0, 'x').SetAt(6, 'x');
    EXPECT_STREQ(s.c_str(), "Limbo");
}

TEST(Str, MidLeftRight) {
    // For "mid", a is the first position and b the number of characters; "left" and "right" take
    // their count from a and ignore b. Position 0 counts as 1, a count past the end stops at the
    // end, and a negative count or a start behind the text gives an empty string.
    const struct {
        const char* operation;
        int a, b;
        const char* expected;
    } cases[] = {
        {"mid", 2, 3, "imb"},    {"mid", 0, 2, "Pi"},   {"mid", 4, 99, "bo"},
        {"mid", 6, 1, ""},       {"mid", 2, -1, ""},    {"left", 3, 0, "Pim"},
        {"left", 9, 0, "Pimbo"}, {"right", 2, 0, "bo"}, {"right", 9, 0, "Pimbo"},
        {"right", 0, 0, ""},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, because these operations change the string in place.
        CStr s("Pimbo");
        const std::string op = c.operation;
        if (op == "mid")
            s.Mid(c.a, c.b);
        else if (op == "left")
            s.Left(c.a);
        else
            s.Right(c.a);
        EXPECT_STREQ(s.c_str(), c.expected) << op << " " << c.a << " " << c.b;
        EXPECT_EQ(s.Length(), static_cast<int>(std::string(c.expected).size()));
    }
}

TEST(Str, FileNameIsThePartAfterTheLastBackslash) {
    // A backslash at the very end does not count as a separator: "a\bc\" gives "bc\", and "abc\"
    // comes back whole.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"anims\\pimbo\\walk", "walk"},
        {"walk", "walk"},
        {"\\walk", "walk"},
        {"abc\\", "abc\\"},
        {"a\\bc\\", "bc\\"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(CStr(c.path).FileName().c_str(), c.name) << c.path;
}

TEST(Str, MakeUpperChangesOnlyLetters) {
    CStr s("Pimbo_walk 2");
    s.MakeUpper();
    EXPECT_STREQ(s.c_str(), "PIMBO_WALK 2");
    // Comparison looks at the text and minds letter case, so the old spelling no longer matches.
    EXPECT_TRUE(s == "PIMBO_WALK 2");
    EXPECT_FALSE(s == "Pimbo_walk 2");
}

TEST(Str, ReadLenStringReadsLengthPrefixedTexts) {
    std::string bytes;
    bytes += '\x05';
    bytes += "hello";
    bytes += '\x00';
    // 200 does not fit a signed char, hence the cast; the byte in the file is the same.
    bytes += static_cast<char>(200);
    bytes += std::string(200, 'z');
    // Promises three characters where two follow. The reader returns the two it gets.
    bytes += '\x03';
    bytes += "ab"; // cut short by the end of the file
    WriteFile("strings.bin", bytes);
    FILE* file = std::fopen("strings.bin", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(ReadLenString(file).c_str(), "hello");
    const long beforeEmpty = std::ftell(file);
    EXPECT_STREQ(ReadLenString(file).c_str(), "");
    // An empty text takes up its length byte and nothing more, so the next read starts at the
    // right place.
    EXPECT_EQ(std::ftell(file), beforeEmpty + 1);
    // A length byte of 128 or more counts up to 255 characters.
    EXPECT_EQ(ReadLenString(file).Length(), 200);
    EXPECT_STREQ(ReadLenString(file).c_str(), "ab");
    // Reading on at the end of the file keeps giving empty strings.
    EXPECT_STREQ(ReadLenString(file).c_str(), "");
    EXPECT_STREQ(ReadLenString(file).c_str(), "");
    std::fclose(file);
}

// The record readers take texts straight into strings; they must read the
// same texts and leave the file at the same place as ReadLenString.
TEST(Str, LenStringToReadsWhatReadLenStringReads) {
    std::string bytes;
    bytes += '\x05';
    bytes += "hello";
    bytes += '\x00';
    bytes += '\x04';
    // The length of 4 keeps the zero byte and what follows it. The text read is just "a", but all
    // four bytes must be consumed, or the next length byte would be read from "bc".
    bytes += std::string("a\0bc", 4); // ends at its zero byte
    bytes += static_cast<char>(255);
    bytes += std::string(255, 'z');
    bytes += '\x03';
    bytes += "ab"; // cut short by the end of the file
    WriteFile("strings.bin", bytes);
    // Two handles on one file have separate positions, so both readers can go through it side by
    // side.
    FILE* byCStr = std::fopen("strings.bin", "rb");
    FILE* byString = std::fopen("strings.bin", "rb");
    ASSERT_TRUE(byCStr && byString);
    CBinaryReader reader(byString);
    // Starts with old contents to show that LenStringTo replaces the text, also when it reads an
    // empty one.
    std::string text = "left over";
    // The file holds five texts, the last cut short; the other two rounds read past the end.
    for (int i = 0; i < 7; ++i) {
        const CStr expected = ReadLenString(byCStr);
        reader.LenStringTo(text);
        EXPECT_EQ(text, expected.c_str()) << "text " << i;
        EXPECT_EQ(std::ftell(byString), std::ftell(byCStr)) << "text " << i;
        // feof turns true only after a read has run into the end, so PastEnd must still be false
        // after the 255 characters and true from the cut text on.
        EXPECT_EQ(reader.PastEnd(), std::feof(byCStr) != 0) << "text " << i;
    }
    std::fclose(byCStr);
    std::fclose(byString);
}
