// The results screen.
#include "menus/ScoreScreen.h"

#include "engine/Anim.h"
#include "menus/AnimNames.h"

#include <cstdio>

// Shows a level's results with pictures of digits. Draw places the labels and passes the values
// on; DrawTime splits its frames and uses DrawNumber for both halves. Init must run first, since
// pictures that are null are skipped.
CScoreScreen g_scoreScreen;

namespace {

constexpr int kDigitStep = 12;
constexpr int kLeadingZeroStep = 16;
constexpr int kFramesPerSecond = 20;

void DrawAt(CAnim* anim, int x, int y) {
    if (anim) anim->Draw(x, y, false, false, -1);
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
    // The constants are top edges, from which the picture's height is taken to get the lower edge.
    DrawAt(timeScoreLabel, 180, 453 - HeightOf(timeScoreLabel));
    DrawAt(holesMetersLabel, 187, 333 - HeightOf(holesMetersLabel));
    DrawTime(time, 339, 383 - DigitHeight());
    DrawNumber(score, 404, 310 - DigitHeight(), 1);
    DrawNumber(holes, 376, 242 - DigitHeight(), 1);
    DrawNumber(meters, 394, 174 - DigitHeight(), 1);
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
    // Parts of a second are dropped: 1500 frames are 75 seconds, shown as 01:15.
    int32_t seconds = frames / kFramesPerSecond;
    const int32_t minutes = seconds / 60;
    seconds -= 60 * minutes;
    const int afterMinutes = DrawNumber(minutes, x, y, 2);
    DrawAt(colon, afterMinutes, y);
    // DrawNumber wants the units position, so two-digit seconds start one step further right to
    // leave room for the tens. Either way the first digit stands 12 pixels after the colon's x.
    DrawNumber(seconds, afterMinutes + (seconds < 10 ? kDigitStep : 2 * kDigitStep), y, 2);
}
