// The level card: a level's title and notes on a panel.
#include "app/LevelCard.h"

#include "app/Game.h"
#include "engine/Font.h"
#include "engine/PlainRect.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

CLevelCard g_levelCard;

namespace {

constexpr int kGlyph = 9;      // the font's advance at scale 1
constexpr int kTitleScale = 2; // the title in glyphs twice as large
constexpr int kLineStep = 20;  // from one line of notes to the next
constexpr int kMargin = 24;    // inside the panel, around the text
constexpr int kPanelWidth = CLevelCard::kLineChars * kGlyph + 2 * kMargin;
constexpr int kBorder = 3;

// Copies at most `size` bytes of text into a line and ends it.
void SetLine(char* line, const char* text, int size) {
    std::memcpy(line, text, static_cast<size_t>(size));
    line[size] = '\0';
}

// Text with a dark shadow one pixel down and to the right, as the game's
// pictures of words have it: it stays legible over any backdrop.
void PrintShadowed(int x, int y, int scale, float r, float g, float b, const char* text) {
    g_font.PrintScaled(x + scale, y - scale, scale, 0, 0, 0, 0.7f, text);
    g_font.PrintScaled(x, y, scale, r, g, b, 1, text);
}

int TextWidth(const char* text, int scale) {
    return static_cast<int>(std::strlen(text)) * kGlyph * scale;
}

} // namespace

void CLevelCard::Take(const CStr& title, const CStr* notes, int count) {
    SetLine(title_, title.c_str(), std::min(title.Length(), kLineChars / kTitleScale));
    lineCount_ = 0;
    // The notes are one text broken into lines of the level file's width;
    // here they are broken again at the panel's, between words.
    char line[kLineChars + 1] = {};
    int used = 0;
    const auto endLine = [&] {
        if (used == 0) return;
        if (lineCount_ < kMaxLines) SetLine(lines_[lineCount_++], line, used);
        used = 0;
    };
    for (int n = 0; n < count; ++n) {
        const char* p = notes[n].c_str();
        while (*p) {
            while (*p == ' ') ++p;
            const char* word = p;
            while (*p && *p != ' ') ++p;
            int length = static_cast<int>(p - word);
            if (length == 0) break;
            // A word longer than a line is cut where the line ends.
            while (length > kLineChars) {
                endLine();
                SetLine(line, word, kLineChars);
                used = kLineChars;
                endLine();
                word += kLineChars;
                length -= kLineChars;
            }
            if (length == 0) continue;
            if (used > 0 && used + 1 + length > kLineChars) endLine();
            if (used > 0) line[used++] = ' ';
            std::memcpy(line + used, word, static_cast<size_t>(length));
            used += length;
        }
    }
    endLine();
    for (int i = lineCount_; i < kMaxLines; ++i) lines_[i][0] = '\0';
}

void CLevelCard::Draw(const char* prompt) const {
    const int titleHeight = 16 * kTitleScale;
    const int notesHeight = lineCount_ * kLineStep;
    const int height = kMargin + titleHeight + 16 + notesHeight + 12 + kLineStep + kMargin;
    const int left = 320 - kPanelWidth / 2, right = left + kPanelWidth;
    // Bottom-up, as the font counts: the panel a little above the middle.
    const int top = 240 + height / 2 + 16, bottom = top - height;
    // The menu's buttons: deep blue with a light rim.
    DrawPlainRect(left - kBorder, bottom - kBorder, right + kBorder, top + kBorder, 0.62f, 0.76f,
                  1.0f, 1.0f);
    DrawPlainRect(left, bottom, right, top, 0.09f, 0.15f, 0.40f, 0.94f);

    int y = top - kMargin - titleHeight;
    PrintShadowed(320 - TextWidth(title_, kTitleScale) / 2, y, kTitleScale, 1.0f, 0.76f, 0.22f,
                  title_);
    y -= 16 + kLineStep;
    for (int i = 0; i < lineCount_; ++i, y -= kLineStep)
        PrintShadowed(left + kMargin, y, 1, 1, 1, 1, lines_[i]);
    PrintShadowed(320 - TextWidth(prompt, 1) / 2, bottom + kMargin - 4, 1, 0.62f, 0.76f, 1.0f,
                  prompt);
    glColor4f(1, 1, 1, 1);
}
