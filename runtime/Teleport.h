// The level's start-and-exit teleport.
#pragma once

#include <cstdint>

class CAnim;

class CTeleport {
public:
    static constexpr int kX = 42;
    static constexpr int kY = 109;

    void Init();
    // The back layer (front false) also runs the teleport's timer, once a frame.
    void Draw(bool front);

    bool open = false;
    bool exitEnabled = false;
    int32_t timer = 0;
    CAnim* frontAnim = nullptr;
    CAnim* backAnim = nullptr;
    CAnim* offAnim = nullptr;
};
