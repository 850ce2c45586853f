// A small PNG writer and reader for 8-bit RGB(A) pictures, on zlib.
#include "core/Png.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace {

// Packs rows of 8-bit samples into a PNG and unpacks them again, holding the whole file in memory
// both ways. WritePngChannels puts a filter byte before each row, deflates the lot, has PutChunk
// frame the pieces and writes the result with one fwrite. ReadPng goes the other way: it walks the
// chunks for the size and the compressed data, inflates, then undoes the row filters. The reader
// takes 8-bit RGB alone, so it refuses what WritePngRgba writes.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t Get32(const uint8_t* p) {
    // Each byte is widened before its shift: as a plain int, a first byte of 0x80 or more would be
    // shifted into the sign bit.
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    // The length field counts the data alone, but the CRC also covers the type, so its start is
    // marked here. The 13 bytes of IHDR give a CRC over 17 bytes and a chunk of 25.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uint32_t crc =
        static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start)));
    Put32(out, crc);
}

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

} // namespace

namespace {

bool WritePngChannels(const char* path, int width, int height, const std::vector<uint8_t>& rgb,
                      int channels) {
    // A negative width gives a huge stride here, but the next line tests the sign before it uses
    // it.
    const size_t stride = static_cast<size_t>(width) * channels;
    if (width <= 0 || height <= 0 || rgb.size() < stride * height) return false;
    std::vector<uint8_t> raw;
    // One extra byte a row for the filter: 640 x 480 RGB takes (1920 + 1) * 480 = 922080 bytes.
    raw.reserve((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        raw.insert(raw.end(), rgb.begin() + static_cast<ptrdiff_t>(stride * y),
                   rgb.begin() + static_cast<ptrdiff_t>(stride * (y + 1)));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        return false;
    // compress2 has replaced the worst-case bound with the real size. Without the cut, IDAT would
    // carry the unused tail.
    packed.resize(packedSize);

    std::vector<uint8_t> file(kSignature, kSignature + 8);
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    // 8 bits, RGB or RGBA, deflate, no filter set, no interlace
    header.insert(header.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // Buffered bytes may fail to reach the disk until the close, so its result counts too. fclose
    // stands first so that it runs even after a short write.
    return std::fclose(out) == 0 && written;
}

} // namespace

bool WritePng(const char* path, int width, int height, const std::vector<uint8_t>& rgb) {
    return WritePngChannels(path, width, height, rgb, 3);
}

bool WritePngRgba(const char* path, int width, int height, const std::vector<uint8_t>& rgba) {
    return WritePngChannels(path, width, height, rgba, 4);
}

bool ReadPng(const char* path, int& width, int& height, std::vector<uint8_t>& rgb) {
    FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    std::vector<uint8_t> file;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        file.insert(file.end(), buffer, buffer + got);
    std::fclose(in);
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return false;
    std::vector<uint8_t> packed;
    width = height = 0;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = Get32(&file[at]);
        // Keeps the type, the data and the CRC inside the file before anything points at them.
        if (at + 12 + length > file.size()) return false;
        const uint8_t* type = &file[at + 4];
        const uint8_t* data = &file[at + 8];
        // Fields up to data[12] are read, hence 13. A shorter IHDR is passed over, and the size
        // then stays 0 and is refused below.
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
            width = static_cast<int>(Get32(data));
            height = static_cast<int>(Get32(data + 4));
            if (data[8] != 8 || data[9] != 2 || data[12] != 0) return false;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The picture may be split over several IDAT chunks, which form one zlib stream when
            // joined in file order.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    // Also catches a missing IHDR and sizes of 2^31 or more, which turn negative as int. The upper
    // limit keeps the buffers below to about 805 MB each.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    const size_t stride = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> raw((stride + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // A stream that ends early still returns Z_OK, so the size is compared as well.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        rawSize != raw.size())
        return false;
    rgb.assign(stride * height, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t filter = raw[(stride + 1) * y];
        const uint8_t* src = &raw[(stride + 1) * y + 1];
        uint8_t* dst = &rgb[stride * y];
        // Filters refer to finished bytes, not filtered ones, so rows must be decoded from the top
        // and bytes from the left.
        const uint8_t* up = y > 0 ? &rgb[stride * (y - 1)] : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // The same channel one pixel to the left, above, and above left. Neighbours outside
            // the picture count as 0.
            const int a = i >= 3 ? dst[i - 3] : 0;
            const int b = up ? up[i] : 0;
            const int c = (up && i >= 3) ? up[i - 3] : 0;
            int value = src[i];
            switch (filter) {
            case 0:
                break;
            case 1:
                value += a;
                break;
            case 2:
                value += b;
                break;
            case 3:
                // The sum is an int: 200 and 100 average to 150, where a byte would have wrapped.
                value += (a + b) / 2;
                break;
            case 4: {
                const int p = a + b - c;
                const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p,
                          pc = p > c ? p - c : c - p;
                // Takes the neighbour nearest to p, with ties going to a, then b. For a = 100, b =
                // 50, c = 60, p is 90 and the distances are 10, 40 and 30, so a is added.
                value += (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                break;
            }
            default:
                return false;
            }
            // Wraps modulo 256, as the filters require: 250 + 10 is stored as 4.
            dst[i] = static_cast<uint8_t>(value);
        }
    }
    return true;
}
