// Small uncompressed AVI files for tests: one video stream of 24-bit frames.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SRgb {
    uint8_t r, g, b;
};

// The colour of pixel (x, y) of frame n, y counted from the top.
using VideoPixelFn = std::function<SRgb(int frame, int x, int y)>;

namespace videofixture {

inline void U32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}
inline void U16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void FourCc(std::vector<uint8_t>& out, const char* code) {
    out.insert(out.end(), code, code + 4);
}
inline void PatchSize(std::vector<uint8_t>& out, size_t at) {
    const uint32_t size = static_cast<uint32_t>(out.size() - at - 4);
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(size >> (8 * i));
}
// Starts a chunk or list and answers where its size goes.
inline size_t Open(std::vector<uint8_t>& out, const char* id, const char* listType = nullptr) {
    FourCc(out, id);
    const size_t at = out.size();
    U32(out, 0);
    if (listType) FourCc(out, listType);
    return at;
}

} // namespace videofixture

// An AVI of `frames` frames of width x height at 25 frames a second, stored
// bottom-up as BI_RGB. A `compression` other than "\0\0\0\0" labels the
// frames with a codec nobody knows.
inline std::vector<uint8_t> MakeAvi(int width, int height, int frames, const VideoPixelFn& pixel,
                                    const char* compression = "\0\0\0\0") {
    using namespace videofixture;
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t frameBytes = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> out;
    const size_t riff = Open(out, "RIFF", "AVI ");

    const size_t hdrl = Open(out, "LIST", "hdrl");
    const size_t avih = Open(out, "avih");
    for (uint32_t v :
         {40000u, frameBytes * 25, 0u, 0x10u, static_cast<uint32_t>(frames), 0u, 1u, frameBytes,
          static_cast<uint32_t>(width), static_cast<uint32_t>(height), 0u, 0u, 0u, 0u})
        U32(out, v);
    PatchSize(out, avih);
    const size_t strl = Open(out, "LIST", "strl");
    const size_t strh = Open(out, "strh");
    FourCc(out, "vids");
    if (compression[0])
        FourCc(out, compression);
    else
        FourCc(out, "DIB ");
    U32(out, 0);  // flags
    U16(out, 0);  // priority
    U16(out, 0);  // language
    U32(out, 0);  // initial frames
    U32(out, 1);  // scale
    U32(out, 25); // rate
    U32(out, 0);  // start
    U32(out, static_cast<uint32_t>(frames));
    U32(out, frameBytes);
    U32(out, 0xFFFFFFFFu); // quality
    U32(out, 0);           // sample size
    U16(out, 0);
    U16(out, 0);
    U16(out, static_cast<uint16_t>(width));
    U16(out, static_cast<uint16_t>(height));
    PatchSize(out, strh);
    const size_t strf = Open(out, "strf");
    U32(out, 40);
    U32(out, static_cast<uint32_t>(width));
    U32(out, static_cast<uint32_t>(height)); // positive: bottom row first
    U16(out, 1);
    U16(out, 24);
    if (compression[0])
        FourCc(out, compression);
    else
        U32(out, 0);
    for (uint32_t v : {frameBytes, 0u, 0u, 0u, 0u}) U32(out, v);
    PatchSize(out, strf);
    PatchSize(out, strl);
    PatchSize(out, hdrl);

    const size_t movi = Open(out, "LIST", "movi");
    const size_t moviStart = movi + 4; // offsets in the index count from the list type
    std::vector<uint32_t> offsets;
    for (int f = 0; f < frames; ++f) {
        offsets.push_back(static_cast<uint32_t>(out.size() - moviStart));
        const size_t chunk = Open(out, "00db");
        for (int row = height - 1; row >= 0; --row) {
            for (int x = 0; x < width; ++x) {
                const SRgb c = pixel(f, x, row);
                out.insert(out.end(), {c.b, c.g, c.r});
            }
            for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad)
                out.push_back(0);
        }
        PatchSize(out, chunk);
    }
    PatchSize(out, movi);

    const size_t idx1 = Open(out, "idx1");
    for (uint32_t offset : offsets) {
        FourCc(out, "00db");
        U32(out, 0x10); // key frame
        U32(out, offset);
        U32(out, frameBytes);
    }
    PatchSize(out, idx1);
    PatchSize(out, riff);
    return out;
}
