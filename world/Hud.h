// The heads-up display over the black bands: inventory, score, time limit,
// the key enemy's lives and Pimbo's lives.
#pragma once

#include <cstdint>

class CAnim;
class CPicture;
class CPimbo;
struct CEnemyList;

// One-digit numbers: the inventory counts and the lives.
class CDigitFont {
public:
    void Init();
    // Values outside 0..9 show 0.
    void Show(CPicture& shown, int x, int y, int value, int size) const;

private:
    CAnim* digits_[10] = {};
};

class CScoreDisplay {
public:
    void Init();
    void Show(CPicture& shown, int32_t score) const;

private:
    CAnim* digits_[10] = {};
};

// The level's time limit; it runs only while the level is stepped.
class CTimeBar {
public:
    void Init();
    // Shows the bar and counts one frame down.
    void ShowAndCount(CPicture& shown);

    int32_t timeTotal = 6000;
    int32_t timeLeft = 6000;

private:
    CAnim* total_ = nullptr;
    CAnim* progress_ = nullptr;
};

// The key enemy's lives, while the level has one; ten lives fill the bar.
class CBossBar {
public:
    void Init();
    void Show(CPicture& shown, const CEnemyList& enemies) const;

private:
    CAnim* total_ = nullptr;
    CAnim* progress_ = nullptr;
};

class CHud {
public:
    void Init();
    // Pimbo's inventory as a row of icons from (8, 440).
    void ShowInventory(CPicture& shown, const CPimbo& pimbo, const CDigitFont& digits) const;
    // The word EXTRA under the play field, its letters lit as Pimbo holds them,
    // and the life they make together: a goal that lasts from level to level.
    void ShowLetterGoal(CPicture& shown, const CPimbo& pimbo, CAnim* heart) const;

private:
    enum EIcon {
        ICON_BASEBALL,
        ICON_BLAST,
        ICON_BOMB,
        ICON_LETTER_E,
        ICON_HAMMER_BIG = ICON_LETTER_E + 5,
        ICON_HAMMER_POWER,
        ICON_HAMMER_SMALL,
        ICON_MAGIC_RING,
        ICON_MAGIC_WAND,
        ICON_MINE,
        ICON_PICKAXE,
        ICON_POWER_DRILL,
        ICON_SHOVEL,
        ICON_COUNT,
    };
    // Shows one icon, marked when a toolbox keeps it; answers the x advance.
    int ShowIcon(CPicture& shown, int x, int y, EIcon icon, bool kept) const;
    // A counted item: its icon, its count from 2 up, and its key while it has any.
    int ShowCounted(CPicture& shown, const CDigitFont& digits, int x, EIcon icon, bool kept,
                    int32_t count, int keyLabel) const;

    CAnim* icons_[ICON_COUNT] = {};
    CAnim* background_ = nullptr;
    CAnim* toolbox_ = nullptr; // marks what a toolbox keeps
    CAnim* keyLabels_[5] = {};
};
