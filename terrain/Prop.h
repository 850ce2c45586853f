// The decorative sprites of a level, drawn behind or in front of the actors by depth.
#pragma once

#include <cstdint>
#include <memory>

class CAnim;

struct SLevelProp {
    int32_t x = 0;
    int32_t y = 0; // screen space after loading
    int32_t width = 0;
    int32_t height = 0;
    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint8_t reserved5 = 0;
    int32_t depth = 0; // below 0: behind the actors
    uint32_t reserved6 = 0;
    uint32_t reserved7 = 0;
    CAnim* anim = nullptr;
    uint8_t flipX = 0;
    uint8_t flipY = 0;
    int32_t drawX = 0;
    int32_t drawY = 0;
};

struct CPropList {
    int32_t frontIndex = 0; // the first of the sorted props drawn in front
    int32_t count = 0;
    std::unique_ptr<SLevelProp[]> props;
    std::unique_ptr<SLevelProp*[]> sorted; // by depth, file order kept among equals

    // Sorts by depth and finds the first prop of depth 0 or more.
    void Sort();
};
