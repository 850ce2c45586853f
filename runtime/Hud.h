// The heads-up display over the black bands: inventory, score, time limit,
// the key enemy's lives and Pimbo's lives.
#pragma once

#include <cstdint>

class CAnim;

// One-digit numbers: the inventory counts and the lives.
class CDigitFont {
public:
    void Init();
    // Values outside 0..9 show 0.
    void Draw(int x, int y, int value, int size) const;

private:
    CAnim* digits_[10] = {};
};

class CScoreDisplay {
public:
    void Init();
    void Draw(int32_t score) const;

private:
    CAnim* digits_[10] = {};
};

// The level's time limit; it runs only while the level is drawn.
class CTimeBar {
public:
    void Init();
    // Draws the bar and counts one frame down.
    void DrawAndCount();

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
    void Draw() const;

private:
    CAnim* total_ = nullptr;
    CAnim* progress_ = nullptr;
};

class CHud {
public:
    void Init();
    // Pimbo's inventory as a row of icons from (8, 440).
    void DrawInventory() const;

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
    // Draws one icon, marked when a toolbox keeps it; answers the x advance.
    int DrawIcon(int x, int y, EIcon icon, bool kept) const;
    // A counted item: its icon, its count from 2 up, and its key while it has any.
    int DrawCounted(int x, EIcon icon, bool kept, int32_t count, int keyLabel) const;

    CAnim* icons_[ICON_COUNT] = {};
    CAnim* background_ = nullptr;
    CAnim* toolbox_ = nullptr; // marks what a toolbox keeps
    CAnim* keyLabels_[5] = {};
};
