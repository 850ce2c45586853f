// The animation library: every moving picture of the game, by name, from
// "anims\anims.ani". What a frame shows and how the frames step; the
// pictures themselves are the engine's (engine/AnimDraw).
#pragma once

#include "core/Str.h"

#include <cstdint>
#include <memory>

class CPicture;
struct SSprite;
struct SWave;

// The blending factors animations carry, as OpenGL numbers them.
namespace blend {
constexpr int32_t kOne = 1;
constexpr int32_t kSourceAlpha = 0x0302;
constexpr int32_t kOneMinusSourceAlpha = 0x0303;
} // namespace blend

// One frame: an image under "images\" and a value the file carries along.
struct CAnimFrame {
    CStr image;
    int32_t value = 0;
};

// An animation and its playback state. The library's record is shared by
// everything that draws it: they all move the same frame counter.
class CAnim {
public:
    // Chooses frame `frame` (>= 0), the current frame and steps (-1), or the
    // current frame without stepping (-2), and fills `sprite` with the
    // picture as the animation shows it now. False when the animation has
    // no frame to show.
    bool Take(SSprite& sprite, int x, int y, bool flipX, bool flipY, int frame, float angle);
    // As Take, with the picture added to `picture` to be drawn later.
    // Answers the current frame after the call.
    int Show(CPicture& picture, int x, int y, bool flipX, bool flipY, int frame,
             float angle = 0.0f);
    void Step();
    void CentreIn(int areaWidth);
    void CentreIn(int areaWidth, int areaHeight);

    int32_t valueD = 0;
    CStr name;
    CStr upperName; // for look-ups without regard to case
    int32_t frameCount = 0;
    bool loop = true;
    int32_t valueA = 0;
    int32_t valueB = 0;
    int32_t valueC = 0;
    int32_t blendSrc = blend::kSourceAlpha;
    int32_t blendDst = blend::kOneMinusSourceAlpha;
    CStr soundName;
    SWave* sound = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    float texU = 1.0f;
    float texV = 1.0f;
    int32_t shear = 0;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float bottomAlpha = 1.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    float rotZ = 0.0f;
    int32_t postX = 0;
    int32_t postY = 0;
    bool reverse = false;
    int32_t yAdjust = 8;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    std::unique_ptr<CAnimFrame[]> frames;
    int32_t current = 0;
    int32_t index = 0; // its place in the library
};

class CAnimMgr {
public:
    // Loads the library; a missing file leaves it as it was.
    bool Load(const char* path);
    // The animation of that name (any letter case, any folder part), or the
    // first animation when there is none of that name.
    CAnim* Find(const CStr& name);
    // The animation of that name, or nullptr; nothing is logged.
    CAnim* Lookup(const CStr& name);
    int Count() const { return count_; }
    CAnim* At(int index) { return index >= 0 && index < count_ ? &anims_[index] : nullptr; }
    void Clear();
    // Tells the libraries loaded and cleared apart, over the whole program:
    // pictures made for the animations of one library are not those of the next.
    uint32_t Generation() const { return generation_; }

    // Fetches an animation's sound by its name as the library is read; the
    // sound layer sets it. Without it the names stay unresolved.
    SWave* (*loadSound)(const CStr& name) = nullptr;

private:
    std::unique_ptr<CAnim[]> anims_;
    int count_ = 0;
    uint32_t generation_ = 0;
};

extern CAnimMgr g_anims;

CAnim* FindAnim(const CStr& name);
