// The level card's text: a level file's notes broken again at the panel's width.
#include "app/LevelCard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const CLevelCard& card) {
    std::vector<std::string> lines;
    for (int i = 0; i < card.LineCount(); ++i) lines.push_back(card.Line(i));
    return lines;
}

} // namespace

TEST(LevelCard, NotesAreOneTextBrokenBetweenWordsAtThePanelsWidth) {
    const std::string sixty(CLevelCard::kLineChars, 'x');
    const struct {
        const char* what;
        std::vector<std::string> notes;
        std::vector<std::string> lines;
    } cases[] = {
        {"no notes", {"", "", "", "", "", ""}, {}},
        {"blanks only", {"   ", "", "", "", "", ""}, {}},
        {"lines of the file join", {"Dig a", "hole.", "", "", "", ""}, {"Dig a hole."}},
        {"a word that does not fit starts a line",
         {std::string(55, 'a') + " bbbbbb", "", "", "", "", ""},
         {std::string(55, 'a'), "bbbbbb"}},
        {"a line exactly full", {sixty + " y", "", "", "", "", ""}, {sixty, "y"}},
        {"a word longer than a line is cut", {sixty + "zz", "", "", "", "", ""}, {sixty, "zz"}},
        {"runs of blanks are one", {"a    b", "  c", "", "", "", ""}, {"a b c"}},
    };
    for (const auto& c : cases) {
        CStr notes[CLevelCard::kNotes];
        for (int i = 0; i < CLevelCard::kNotes; ++i) notes[i] = c.notes[i].c_str();
        CLevelCard card;
        card.Take("Title", notes, CLevelCard::kNotes);
        EXPECT_EQ(LinesOf(card), c.lines) << c.what;
        EXPECT_EQ(card.HasNotes(), !c.lines.empty()) << c.what;
    }
}

TEST(LevelCard, SixFullNotesFitAndALongTitleIsCut) {
    // Six notes of the level file's 80 characters: 480 characters, nine lines.
    CStr notes[CLevelCard::kNotes];
    std::string all;
    for (int i = 0; i < CLevelCard::kNotes; ++i) {
        std::string note;
        while (note.size() + 8 <= 80) note += "abcdefg ";
        notes[i] = note.c_str();
        all += note;
    }
    CLevelCard card;
    card.Take(std::string(40, 'T').c_str(), notes, CLevelCard::kNotes);
    ASSERT_LE(card.LineCount(), CLevelCard::kMaxLines);
    std::string joined;
    for (int i = 0; i < card.LineCount(); ++i) {
        EXPECT_LE(std::strlen(card.Line(i)), static_cast<size_t>(CLevelCard::kLineChars));
        joined += std::string(card.Line(i)) + " ";
    }
    EXPECT_EQ(joined, all) << "every word, in order";
    EXPECT_EQ(std::string(card.Title()), std::string(CLevelCard::kLineChars / 2, 'T'));
}
