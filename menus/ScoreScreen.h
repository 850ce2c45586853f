// The results screen: time, score, holes and meters of a level, in digit pictures over the
// backdrop.
#pragma once

#include <cstdint>

class CAnim;
struct SRecordsFallen;

class CScoreScreen {
public:
    void Init();
    void Draw(int32_t time, int32_t score, int32_t holes, int32_t meters);
    // The records this level's win bettered, shown under the tally with
    // "New record" until the next results screen; none hides them.
    void ShowNewRecord(const SRecordsFallen& fallen);
    // Draws value with its units digit at x and the higher digits to the
    // left, 12 pixels apart; with minDigits 2 a value below 10 gets a
    // leading 0 and moves one digit (12 pixels) right. Answers the x after
    // the number.
    int DrawNumber(int32_t value, int x, int y, int minDigits);
    // Frames as minutes and seconds, both with two digits, and a colon:
    // five places 12 pixels apart from x.
    void DrawTime(int32_t frames, int x, int y);

    CAnim* timeScoreLabel = nullptr;
    CAnim* holesMetersLabel = nullptr;
    CAnim* digits[10] = {};
    CAnim* colon = nullptr;
    // Empty when no record fell.
    char newRecordLine[64] = {};

private:
    int DigitHeight() const;
    void DrawNewRecord();
};

extern CScoreScreen g_scoreScreen;
