// The key-state table.
#include "engine/Controls.h"

#include <cstring>

// Finds key releases by comparing the key table with its copy from the previous call.
CControls g_controls;

void CControls::UpdateReleased() {
    anyKeyReleased = false;
    for (int code = 0; code < 256; ++code) {
        keyReleased[code] = WasReleased(static_cast<uint8_t>(code)) ? 1 : 0;
        if (keyReleased[code]) anyKeyReleased = true;
    }
    // Copied only after the loop, which still needs the old table.
    std::memcpy(keyPrevious, keyDown, sizeof keyPrevious);
}

void CControls::Clear() { *this = CControls(); }
