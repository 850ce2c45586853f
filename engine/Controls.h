// The key-state table, indexed by virtual-key code, and the released keys of a frame.
#pragma once

#include <cstdint>

class CControls {
public:
    bool WasReleased(uint8_t key) const { return keyDown[key] == 0 && keyPrevious[key] == 1; }
    // Marks the keys that went up since the last call, then remembers the table.
    void UpdateReleased();
    void Clear();

    uint8_t keyDown[256] = {};
    uint8_t keyPrevious[256] = {};
    uint8_t keyReleased[256] = {};
    bool anyKeyReleased = false;
};

extern CControls g_controls;
