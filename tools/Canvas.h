// The drawing surface of the art makers: anti-aliased shapes in game units, y upward, onto a
// texture.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

struct SColor {
    float r = 0, g = 0, b = 0, a = 1;
};

inline SColor Rgb(int hex, float alpha = 1.0f) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}
inline SColor Mix(const SColor& a, const SColor& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
inline SColor Shade(const SColor& c, float f) { // f < 1 darker, f > 1 lighter
    if (f < 1) return {c.r * f, c.g * f, c.b * f, c.a};
    const float t = std::min(1.0f, f - 1.0f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
inline SColor WithAlpha(SColor c, float a) {
    c.a = a;
    return c;
}

struct SVec {
    float x = 0, y = 0;
};
inline SVec operator+(SVec a, SVec b) {
    return {a.x + b.x, a.y + b.y};
}
inline SVec operator-(SVec a, SVec b) {
    return {a.x - b.x, a.y - b.y};
}
inline SVec operator*(SVec a, float s) {
    return {a.x * s, a.y * s};
}
inline float Dot(SVec a, SVec b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(SVec a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
inline SVec Rotate(SVec v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
inline SVec Polar(float length, float radians) {
    return {length * std::cos(radians), length * std::sin(radians)};
}
constexpr float kPi = 3.14159265358979f;
inline float Deg(float degrees) {
    return degrees * kPi / 180.0f;
}

// Signed distances in game units: negative inside.
inline float SdCircle(SVec p, SVec c, float r) {
    return Length(p - c) - r;
}
float SdEllipse(SVec p, SVec c, float rx, float ry, float angle = 0);
float SdSegment(SVec p, SVec a, SVec b); // distance to the segment
// A limb: a segment with a radius that runs from ra at a to rb at b.
float SdCapsule(SVec p, SVec a, SVec b, float ra, float rb);
float SdBox(SVec p, SVec c, SVec half, float radius = 0, float angle = 0);
float SdPolygon(SVec p, const std::vector<SVec>& points);

struct SBox {
    float x0, y0, x1, y1;
};
SBox BoxAround(SVec c, float r);
SBox BoxOf(const std::vector<SVec>& points, float margin);

// A texture of w x h pixels showing a picture of unitsW x unitsH game units.
// Pixels are premultiplied RGBA floats, bottom row first, as the game's TGA files.
class CCanvas {
public:
    CCanvas(int pixelsW, int pixelsH, float unitsW, float unitsH);

    int W() const { return w_; }
    int H() const { return h_; }
    float UnitsW() const { return uw_; }
    float UnitsH() const { return uh_; }

    // Covers the shape inside box with paint(p) -> colour, anti-aliased by its signed distance.
    template <class Sdf, class Paint>
    void Fill(const SBox& box, Sdf sdf, Paint paint, float opacity = 1.0f) {
        const int i0 = std::max(0, static_cast<int>(std::floor(box.x0 * sx_)) - 1);
        const int i1 = std::min(w_ - 1, static_cast<int>(std::ceil(box.x1 * sx_)) + 1);
        const int j0 = std::max(0, static_cast<int>(std::floor(box.y0 * sy_)) - 1);
        const int j1 = std::min(h_ - 1, static_cast<int>(std::ceil(box.y1 * sy_)) + 1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const SVec p{(i + 0.5f) / sx_, (j + 0.5f) / sy_};
                const float d = sdf(p);
                float cover = 0.5f - d / pixel_;
                if (cover <= 0) continue;
                if (cover > 1) cover = 1;
                Blend(i, j, paint(p), cover * opacity);
            }
    }
    template <class Sdf>
    void Fill(const SBox& box, Sdf sdf, const SColor& colour, float opacity = 1.0f) {
        Fill(
            box, sdf, [&](SVec) { return colour; }, opacity);
    }
    // The shape with a dark rim of the given width around it: the game's cartoon look.
    template <class Sdf, class Paint>
    void Part(const SBox& box, Sdf sdf, Paint paint, const SColor& rim, float rimWidth) {
        const SBox grown{box.x0 - rimWidth, box.y0 - rimWidth, box.x1 + rimWidth,
                         box.y1 + rimWidth};
        Fill(
            grown, [&](SVec p) { return sdf(p) - rimWidth; }, rim);
        Fill(box, sdf, paint);
    }
    template <class Sdf>
    void Part(const SBox& box, Sdf sdf, const SColor& colour, const SColor& rim, float rimWidth) {
        Part(
            box, sdf, [&](SVec) { return colour; }, rim, rimWidth);
    }

    void Blend(int i, int j, const SColor& c, float cover);
    // Adds light: premultiplied colour added, alpha raised.
    void Add(int i, int j, const SColor& c, float amount);
    void Clear(const SColor& c);
    // Every pixel through f(p, colour) -> colour (straight alpha).
    template <class F> void Map(F f) {
        for (int j = 0; j < h_; ++j)
            for (int i = 0; i < w_; ++i) {
                float* px = &pixels_[(static_cast<size_t>(j) * w_ + i) * 4];
                SColor c{0, 0, 0, px[3]};
                if (px[3] > 0) c = {px[0] / px[3], px[1] / px[3], px[2] / px[3], px[3]};
                const SColor out = f(SVec{(i + 0.5f) / sx_, (j + 0.5f) / sy_}, c);
                px[0] = out.r * out.a;
                px[1] = out.g * out.a;
                px[2] = out.b * out.a;
                px[3] = out.a;
            }
    }
    // Draws another canvas (same units) over this one, moved by offset, with opacity.
    void Draw(const CCanvas& other, SVec offset, float opacity = 1.0f);
    // The colour under a point in game units, bilinear, premultiplied.
    SColor Sample(SVec p) const;

    // 32-bit BGRA or 24-bit BGR bytes, bottom row first.
    std::vector<uint8_t> Bytes(int bpp) const;
    const std::vector<float>& Pixels() const { return pixels_; }
    std::vector<float>& Pixels() { return pixels_; }
    float PixelSize() const { return pixel_; }

private:
    int w_, h_;
    float uw_, uh_;
    float sx_, sy_; // pixels per unit
    float pixel_;   // the width of a pixel in units, for anti-aliasing
    std::vector<float> pixels_;
};

// An uncompressed TGA: 18-byte header, then the pixel bytes.
std::vector<uint8_t> MakeTgaFile(const CCanvas& canvas, int bpp);
// The same TGA compressed with gzip, as the data folder keeps its pictures:
// the game reads both kinds.
std::vector<uint8_t> MakePackedTgaFile(const CCanvas& canvas, int bpp);
std::vector<uint8_t> GzipBytes(const std::vector<uint8_t>& bytes);
// The bytes inside a gzip file; empty when it is damaged.
std::vector<uint8_t> GunzipBytes(const std::vector<uint8_t>& packed);
bool IsGzip(const std::vector<uint8_t>& file);
// Reads a 24- or 32-bit TGA written by MakeTgaFile or MakePackedTgaFile into BGRA bytes.
bool ReadTgaFile(const std::vector<uint8_t>& file, int& width, int& height, int& bpp,
                 std::vector<uint8_t>& bgra);

// A small deterministic random source for art and sound, independent of the game's generator.
class CArtRandom {
public:
    explicit CArtRandom(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float Unit() { return static_cast<float>(Next() & 0xFFFFFF) / 16777216.0f; }
    float Range(float a, float b) { return a + (b - a) * Unit(); }

private:
    uint32_t state_;
};

// Smooth value noise in 0..1, tileable with the given period.
float Noise2(float x, float y, uint32_t seed, int period = 0);
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Smooth(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
