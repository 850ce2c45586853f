// "anims\anims.ani" as the file lays it out, written once: the game's
// animation library, the data tools and the test fixtures all read and
// write an animation through AnimFields.
//
// The file: a 32-bit count, then that many records of the fields below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SAniFrame {
    std::string image; // inside the folder "images"
    int32_t value = 0; // carried, unused by the game
};

struct SAniAnim {
    std::string name;
    uint8_t loop = 1;
    int32_t valueA = 0, valueB = 0, valueC = 0;
    int32_t width = 0, height = 0;
    int32_t blendSrc = 0x302, blendDst = 0x303; // source alpha, one minus source alpha
    int32_t valueD = 0;
    std::string sound;
    std::vector<SAniFrame> frames;
};

// The fewest bytes an animation record and a frame record can take.
constexpr long kMinAnimBytes = 1 + 4 + 1 + 4 * 8 + 1;
constexpr long kMinFrameBytes = 1 + 4;
// The most animations a library holds, frames in one animation and frames
// in all: the game stops reading there, and the data tools refuse a file
// that declares more.
constexpr int32_t kMaxAnims = 4096;
constexpr int32_t kMaxAnimFrames = 1024;
constexpr int32_t kMaxLibraryFrames = 32768;

// One record's fields in file order. `io` reads (SAniAnim) or writes (const
// SAniAnim) each field through Field(value, what), the frame count through
// Count(value, what, limit), and sizes the frame list to that count through
// Records(list, count, fewest bytes a record takes) where the frames begin.
template <typename IO, typename Anim> void AnimFields(IO& io, Anim& anim) {
    io.Field(anim.name, "an animation name");
    int32_t frames = static_cast<int32_t>(anim.frames.size());
    io.Count(frames, "a frame count", kMaxAnimFrames);
    io.Field(anim.loop, "the loop flag");
    io.Field(anim.valueA, "valueA");
    io.Field(anim.valueB, "valueB");
    io.Field(anim.valueC, "valueC");
    io.Field(anim.width, "the width");
    io.Field(anim.height, "the height");
    io.Field(anim.blendSrc, "the source blend factor");
    io.Field(anim.blendDst, "the destination blend factor");
    io.Field(anim.valueD, "valueD");
    io.Field(anim.sound, "a sound name");
    io.Records(anim.frames, frames, kMinFrameBytes);
    for (auto& frame : anim.frames) {
        io.Field(frame.image, "a frame image name");
        io.Field(frame.value, "a frame value");
    }
}
