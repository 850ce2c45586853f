// The lifts of a level: one per lift base cell, carrying Pimbo up its shaft.
#pragma once

#include <cstdint>

class CAnim;

struct SLift {
    int32_t col = 0;
    int32_t row = 0;
    int32_t x = 0; // 32 * col
    int32_t y = 0; // resting height 352 - 32 * row: the platform lies in the cell below
    bool present = false;
    bool riding = false; // Pimbo is on it

    int RestY() const { return 352 - 32 * row; }
};

struct CLiftList {
    static constexpr int kCapacity = 32;

    int32_t count = 0;
    CAnim* anim = nullptr;
    SLift lifts[kCapacity];
};
