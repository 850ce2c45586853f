// The level card: a level's title and notes on a panel, shown before its
// play begins and again on H, while the world stands still.
#pragma once

#include "core/Str.h"

class CLevelCard {
public:
    static constexpr int kMaxLines = 14;
    // 60 glyphs of 9 pixels: the panel's width less its margins.
    static constexpr int kLineChars = 60;
    static constexpr int kNotes = 6;

    // Takes a level's title and notes (empty ones are passed over), and
    // breaks the notes into the panel's lines once, at the level's start.
    void Take(const CStr& title, const CStr* notes, int count);
    // Whether the level has anything to tell beyond its title.
    bool HasNotes() const { return lineCount_ > 0; }
    int LineCount() const { return lineCount_; }
    const char* Line(int index) const { return lines_[index]; }
    const char* Title() const { return title_; }

    // The panel over whatever was drawn before; `prompt` is its last line.
    void Draw(const char* prompt) const;

private:
    char title_[kLineChars + 1] = {};
    char lines_[kMaxLines][kLineChars + 1] = {};
    int lineCount_ = 0;
};

extern CLevelCard g_levelCard;
