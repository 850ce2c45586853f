// One frame's picture of the level: the sprites the world's step chose, in
// the order they are drawn (engine/AnimDraw draws them). The step decides
// what is shown; drawing only reads.
#pragma once

#include <cstdint>

class CAnim;

// One picture of an animation: its frame, its place, and the animation's
// look (colour, size, slant, turn, blending) as it was when it was chosen.
struct SSprite {
    CAnim* anim = nullptr;
    int32_t frame = 0;
    int32_t x = 0, y = 0;
    bool flipX = false, flipY = false;
    float angle = 0.0f;
    float rotX = 0.0f, rotY = 0.0f, rotZ = 0.0f;
    int32_t postX = 0, postY = 0;
    int32_t xOffset = 0, yOffset = 0;
    int32_t width = 0, height = 0, shear = 0;
    float texU = 1.0f, texV = 1.0f;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float bottomAlpha = 1.0f;
    int32_t blendSrc = 0;
    int32_t blendDst = 0;
};

class CPicture {
public:
    // More than a level's worst frame holds: every rain drop, particle twice,
    // each enemy with its shadow and reflection, every cell's item.
    static constexpr int kCapacity = 8192;

    void Clear();
    // Nothing is kept while composing is off: a frame nobody sees still
    // steps every animation, but keeps no sprites.
    void Add(const SSprite& sprite);
    // Where the black bands of the heads-up display go: after what was added so far.
    void MarkBands() { bandsAt_ = count_; }
    int Count() const { return count_; }
    int BandsAt() const { return bandsAt_; }
    const SSprite& At(int index) const { return sprites_[index]; }

    bool composing = true;

private:
    SSprite sprites_[kCapacity];
    int count_ = 0;
    int bandsAt_ = 0;
    bool toldFull_ = false;
};
