// The results screen.
#include "menus/ScoreScreen.h"

#include "core/Anim.h"
#include "engine/AnimDraw.h"
#include "engine/Font.h"
#include "menus/AnimNames.h"
#include "menus/Records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Shows a level's results with pictures of digits. Draw places the labels and passes the values
// on; DrawTime splits its frames and uses DrawNumber for both halves. Init must run first, since
// pictures that are null are skipped.
CScoreScreen g_scoreScreen;

namespace {

constexpr int kDigitStep = 12;
// A leading zero takes one digit's place like any other digit, so that "05" and "15" are as wide.
constexpr int kLeadingZeroStep = kDigitStep;
constexpr int kFramesPerSecond = 20;
constexpr int kNewRecordY = 34;
// Every value ends with its units digit at this x, so that the four read as one column: the time
// is four digits and a colon, each as wide as a digit.
constexpr int kValueColumn = 404;
constexpr int kTimeLeft = kValueColumn - 4 * kDigitStep;

void DrawAt(CAnim* anim, int x, int y) {
    if (anim) DrawAnim(*anim, x, y, false, false, -1);
}

int HeightOf(const CAnim* anim) {
    return anim ? anim->height : 0;
}

} // namespace

void CScoreScreen::Init() {
    timeScoreLabel = FindAnim(menuanims::kTimeScore);
    holesMetersLabel = FindAnim(menuanims::kHolesMeters);
    colon = FindAnim(menuanims::kColon);
    for (int d = 0; d < 10; ++d) {
        char name[16];
        std::snprintf(name, sizeof name, menuanims::kDigit, d);
        digits[d] = FindAnim(name);
    }
}

int CScoreScreen::DigitHeight() const {
    return HeightOf(digits[0]);
}

void CScoreScreen::Draw(int32_t time, int32_t score, int32_t holes, int32_t meters) {
    DrawAt(timeScoreLabel, 180, 453 - HeightOf(timeScoreLabel));
    DrawAt(holesMetersLabel, 187, 333 - HeightOf(holesMetersLabel));
    DrawTime(time, kTimeLeft, 383 - DigitHeight());
    DrawNumber(score, kValueColumn, 310 - DigitHeight(), 1);
    DrawNumber(holes, kValueColumn, 242 - DigitHeight(), 1);
    DrawNumber(meters, kValueColumn, 174 - DigitHeight(), 1);
    if (newRecordLine[0]) DrawNewRecord();
}

void CScoreScreen::ShowNewRecord(const SRecordsFallen& fallen) {
    newRecordLine[0] = '\0';
    if (!fallen.Any()) return;
    const char* measures[3] = {fallen.time ? "best time" : nullptr,
                               fallen.score ? "best score" : nullptr,
                               fallen.lives ? "fewest lives lost" : nullptr};
    size_t length = 0;
    for (const char* measure : measures) {
        if (!measure) continue;
        const int written = std::snprintf(newRecordLine + length, sizeof newRecordLine - length,
                                          "%s%s", length ? ", " : "", measure);
        if (written > 0) length = std::min(sizeof newRecordLine - 1, length + written);
    }
    // Capitalised as the start of the line.
    if (newRecordLine[0] >= 'a' && newRecordLine[0] <= 'z') newRecordLine[0] -= 'a' - 'A';
}

void CScoreScreen::DrawNewRecord() {
    // In the black band under the backdrop, where it covers none of the tally.
    constexpr int kTitleScale = 2, kGlyphWidth = 9;
    const char* title = "New record";
    const int titleX = 320 - kTitleScale * kGlyphWidth * static_cast<int>(std::strlen(title)) / 2;
    g_font.PrintScaled(titleX, kNewRecordY, kTitleScale, 1, 0.85f, 0.2f, 1, title);
    const int lineX = 320 - kGlyphWidth * static_cast<int>(std::strlen(newRecordLine)) / 2;
    g_font.PrintScaled(lineX, kNewRecordY - 22, 1, 1, 1, 1, 1, newRecordLine);
}

int CScoreScreen::DrawNumber(int32_t value, int x, int y, int minDigits) {
    // There is no minus sign: a negative value shows its magnitude.
    int64_t rest = value < 0 ? -static_cast<int64_t>(value) : value;
    // With x 100, the value 7 puts 0 at 100 and 7 at 116 and answers 128.
    if (minDigits == 2 && rest < 10) {
        DrawAt(digits[0], x, y);
        x += kLeadingZeroStep;
    }
    int i = 0;
    // Runs at least once, so zero is drawn as a digit.
    do {
        DrawAt(digits[rest % 10], x - kDigitStep * i, y);
        ++i;
        rest /= 10;
    } while (rest > 0);
    return x + kDigitStep * i;
}

void CScoreScreen::DrawTime(int32_t frames, int x, int y) {
    int32_t seconds = frames / kFramesPerSecond;
    const int32_t minutes = seconds / 60;
    seconds -= 60 * minutes;
    // Five places a digit wide: minutes, minutes, colon, seconds, seconds. Minutes from 10 up
    // keep their units digit in the second place too, so the colon never moves right of it.
    DrawNumber(minutes, minutes < 10 ? x : x + kDigitStep, y, 2);
    DrawAt(colon, x + 2 * kDigitStep, y);
    DrawNumber(seconds, x + (seconds < 10 ? 3 : 4) * kDigitStep, y, 2);
}
