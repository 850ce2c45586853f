// The level's start-and-exit teleport.
#pragma once

#include <cstdint>

class CAnim;
class CPicture;

class CTeleport {
public:
    static constexpr int kX = 42;
    static constexpr int kY = 109;

    void Init();
    // Shows one layer; the back layer (front false) also runs the teleport's
    // timer, once a frame.
    void Step(CPicture& shown, bool front);

    bool open = false;
    bool exitEnabled = false;
    int32_t timer = 0;
    CAnim* frontAnim = nullptr;
    CAnim* backAnim = nullptr;
    CAnim* offAnim = nullptr;
};
