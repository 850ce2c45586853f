// The art makers' canvas: shapes by signed distance, blending, TGA bytes.
#include "tools/Canvas.h"

#include "tools/Source.h"

#include <zlib.h>

// Turns shapes given as signed distances into pixels, and pixels into picture files. The canvas's
// fill templates turn a distance into coverage and hand it to Blend. Pixels stay premultiplied
// while they are drawn, sampled and layered, and Bytes divides the alpha out again for 32-bit
// output. MakeTgaFile puts a header before those bytes and GzipBytes packs them; ReadTgaFile goes
// the other way through GunzipBytes. Noise2 stands apart from the canvas and depends on its
// arguments alone.
float SdEllipse(SVec p, SVec c, float rx, float ry, float angle) {
    SVec q = p - c;
    if (angle != 0) q = Rotate(q, -angle);
    const float k0 = Length({q.x / rx, q.y / ry});
    // At the centre k1 is zero too and the quotient below would be 0 / 0; the depth there is the
    // shorter radius.
    if (k0 < 1e-6f) return -std::min(rx, ry);
    const float k1 = Length({q.x / (rx * rx), q.y / (ry * ry)});
    // An estimate that is exact on the axes. With rx 4, ry 2 and the point (6, 0), k0 is 1.5 and
    // k1 is 0.375, so the answer is 1.5 * 0.5 / 0.375 = 2.
    return k0 * (k0 - 1.0f) / k1;
}

float SdSegment(SVec p, SVec a, SVec b) {
    const SVec pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    // The nearest place along the segment, 0 at a and 1 at b. A segment of no length counts as the
    // point a, which avoids a division by zero.
    const float t = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
    return Length(pa - ba * t);
}

float SdCapsule(SVec p, SVec a, SVec b, float ra, float rb) {
    const SVec pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    const float t = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
    return Length(pa - ba * t) - (ra + (rb - ra) * t);
}

float SdBox(SVec p, SVec c, SVec half, float radius, float angle) {
    SVec q = p - c;
    if (angle != 0) q = Rotate(q, -angle);
    // half reaches to the outer edge, rounding included: d is measured from an inner box smaller
    // by radius, and the last line takes radius off again. With half 10 by 10, radius 3 and q =
    // (12, 0), d.x is 5 and the distance 5 - 3 = 2.
    const SVec d{std::fabs(q.x) - half.x + radius, std::fabs(q.y) - half.y + radius};
    const SVec outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return Length(outside) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// each edge crossed by a ray from p, so the points may run either way round. The last point is
// joined to the first. The list must not be empty and neighbouring points must differ, as the
// squared edge length is a divisor.
float SdPolygon(SVec p, const std::vector<SVec>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const SVec e = v[j] - v[i], w = p - v[i];
        const float t = Clamp01(Dot(w, e) / Dot(e, e));
        const SVec b = w - e * t;
        d = std::min(d, Dot(b, b));
        // At or above one end and strictly below the other: a corner shared by two edges is then
        // not counted twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

SBox BoxAround(SVec c, float r) {
    return {c.x - r, c.y - r, c.x + r, c.y + r};
}

SBox BoxOf(const std::vector<SVec>& points, float margin) {
    // Starts inside out, so that the first point sets all four edges.
    SBox b{1e9f, 1e9f, -1e9f, -1e9f};
    for (SVec p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return {b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin};
}

// Starts fully transparent. If the two scales differ, pixel_ takes the longer pixel side, so soft
// edges span at least one pixel in both directions.
CCanvas::CCanvas(int pixelsW, int pixelsH, float unitsW, float unitsH)
    : w_(pixelsW), h_(pixelsH), uw_(unitsW), uh_(unitsH), sx_(pixelsW / unitsW),
      sy_(pixelsH / unitsH), pixel_(std::max(unitsW / pixelsW, unitsH / pixelsH)),
      pixels_(static_cast<size_t>(pixelsW) * pixelsH * 4, 0.0f) {}

// Takes straight alpha and premultiplies it here: white at cover 0.5 over an empty pixel stores
// 0.5 in all four channels. Positions off the canvas are ignored, so callers need not clip.
void CCanvas::Blend(int i, int j, const SColor& c, float cover) {
    if (i < 0 || j < 0 || i >= w_ || j >= h_) return;
    float* px = &pixels_[(static_cast<size_t>(j) * w_ + i) * 4];
    const float a = Clamp01(c.a * cover);
    px[0] = c.r * a + px[0] * (1 - a);
    px[1] = c.g * a + px[1] * (1 - a);
    px[2] = c.b * a + px[2] * (1 - a);
    px[3] = a + px[3] * (1 - a);
}

// Unlike Blend, this does not dim what is already there; repeated calls brighten a channel until
// it stops at 1.
void CCanvas::Add(int i, int j, const SColor& c, float amount) {
    if (i < 0 || j < 0 || i >= w_ || j >= h_) return;
    float* px = &pixels_[(static_cast<size_t>(j) * w_ + i) * 4];
    const float a = c.a * amount;
    px[0] = std::min(1.0f, px[0] + c.r * a);
    px[1] = std::min(1.0f, px[1] + c.g * a);
    px[2] = std::min(1.0f, px[2] + c.b * a);
    px[3] = std::min(1.0f, px[3] + a);
}

void CCanvas::Clear(const SColor& c) {
    for (size_t k = 0; k < pixels_.size(); k += 4) {
        pixels_[k] = c.r * c.a;
        pixels_[k + 1] = c.g * c.a;
        pixels_[k + 2] = c.b * c.a;
        pixels_[k + 3] = c.a;
    }
}

SColor CCanvas::Sample(SVec p) const {
    // Pixel centres lie at half positions, hence the 0.5. At one pixel per unit, x = 2 gives fx =
    // 1.5, an equal mix of columns 1 and 2.
    const float fx = p.x * sx_ - 0.5f, fy = p.y * sy_ - 0.5f;
    const int i0 = static_cast<int>(std::floor(fx)), j0 = static_cast<int>(std::floor(fy));
    const float tx = fx - i0, ty = fy - j0;
    SColor out{0, 0, 0, 0};
    for (int dj = 0; dj < 2; ++dj)
        for (int di = 0; di < 2; ++di) {
            const int i = i0 + di, j = j0 + dj;
            if (i < 0 || j < 0 || i >= w_ || j >= h_) continue; // outside is transparent
            const float wgt = (di ? tx : 1 - tx) * (dj ? ty : 1 - ty);
            const float* px = &pixels_[(static_cast<size_t>(j) * w_ + i) * 4];
            out.r += px[0] * wgt;
            out.g += px[1] * wgt;
            out.b += px[2] * wgt;
            out.a += px[3] * wgt;
        }
    return out;
}

// Walks the pixels of this canvas and looks each one up in the other, so the two may differ in
// resolution without leaving gaps.
void CCanvas::Draw(const CCanvas& other, SVec offset, float opacity) {
    for (int j = 0; j < h_; ++j)
        for (int i = 0; i < w_; ++i) {
            const SVec p{(i + 0.5f) / sx_ - offset.x, (j + 0.5f) / sy_ - offset.y};
            if (p.x < 0 || p.y < 0 || p.x > other.uw_ || p.y > other.uh_) continue;
            const SColor s = other.Sample(p);
            if (s.a <= 0) continue;
            float* px = &pixels_[(static_cast<size_t>(j) * w_ + i) * 4];
            const float a = s.a * opacity;
            // The sample is already premultiplied, so only opacity is applied; multiplying by its
            // alpha again would darken soft edges.
            px[0] = s.r * opacity + px[0] * (1 - a);
            px[1] = s.g * opacity + px[1] * (1 - a);
            px[2] = s.b * opacity + px[2] * (1 - a);
            px[3] = a + px[3] * (1 - a);
        }
}

std::vector<uint8_t> CCanvas::Bytes(int bpp) const {
    const int n = bpp / 8;
    std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * n);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (size_t k = 0, o = 0; k < pixels_.size(); k += 4, o += n) {
        const float a = pixels_[k + 3];
        if (n == 4) {
            // Straight alpha in the file: the game blends with source alpha.
            const float inv = a > 0 ? 1.0f / a : 0.0f;
            // Red stored as 0.25 under alpha 0.5 goes out as 0.5, byte 128.
            out[o] = byte(pixels_[k + 2] * inv);
            out[o + 1] = byte(pixels_[k + 1] * inv);
            out[o + 2] = byte(pixels_[k] * inv);
            out[o + 3] = byte(a);
        } else {
            // With no alpha to store, the premultiplied colour goes out as it is: the picture over
            // black.
            out[o] = byte(pixels_[k + 2]);
            out[o + 1] = byte(pixels_[k + 1]);
            out[o + 2] = byte(pixels_[k]);
        }
    }
    return out;
}

std::vector<uint8_t> MakeTgaFile(const CCanvas& canvas, int bpp) {
    std::vector<uint8_t> file(18, 0);
    file[2] = 2; // uncompressed true colour
    // Sizes are 16-bit, low byte first: a width of 1600 becomes 64 and 6. Neither side may exceed
    // 65535.
    file[12] = static_cast<uint8_t>(canvas.W());
    file[13] = static_cast<uint8_t>(canvas.W() >> 8);
    file[14] = static_cast<uint8_t>(canvas.H());
    file[15] = static_cast<uint8_t>(canvas.H() >> 8);
    file[16] = static_cast<uint8_t>(bpp);
    file[17] = bpp == 32 ? 8 : 0; // alpha bits; rows bottom to top
    const std::vector<uint8_t> pixels = canvas.Bytes(bpp);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

std::vector<uint8_t> GzipBytes(const std::vector<uint8_t>& bytes) {
    z_stream stream{};
    // 15 + 16: a gzip wrapper, with no name and no time in its header, so the
    // same picture always makes the same file.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw CDataError("zlib: cannot start compressing");
    // Everything is compressed by a single deflate call, so the buffer must hold the worst case
    // from the start.
    std::vector<uint8_t> packed(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    // total_out is read before the stream is closed, and the stream is closed before the throw
    // below, so a failure does not leak its memory.
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw CDataError("zlib: cannot compress");
    return packed;
}

std::vector<uint8_t> GunzipBytes(const std::vector<uint8_t>& packed) {
    std::vector<uint8_t> bytes;
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return bytes;
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    uint8_t chunk[65536];
    int result = Z_OK;
    // Runs until the stream ends or fails. Input that is cut short also stops it, because inflate
    // reports an error once it can make no progress.
    while (result == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        bytes.insert(bytes.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    }
    inflateEnd(&stream);
    // Partial output is dropped, so callers can take an empty result as failure.
    if (result != Z_STREAM_END) bytes.clear();
    return bytes;
}

std::vector<uint8_t> MakePackedTgaFile(const CCanvas& canvas, int bpp) {
    return GzipBytes(MakeTgaFile(canvas, bpp));
}

bool IsGzip(const std::vector<uint8_t>& file) {
    return file.size() >= 2 && file[0] == 0x1F && file[1] == 0x8B;
}

bool ReadTgaFile(const std::vector<uint8_t>& packedOrPlain, int& width, int& height, int& bpp,
                 std::vector<uint8_t>& bgra) {
    const std::vector<uint8_t> unpacked =
        IsGzip(packedOrPlain) ? GunzipBytes(packedOrPlain) : std::vector<uint8_t>();
    // A damaged gzip file leaves unpacked empty and fails the size test below.
    const std::vector<uint8_t>& file = IsGzip(packedOrPlain) ? unpacked : packedOrPlain;
    if (file.size() < 18) return false;
    width = file[12] | (file[13] << 8);
    height = file[14] | (file[15] << 8);
    bpp = file[16];
    if ((bpp != 24 && bpp != 32) || file[2] != 2) return false;
    const size_t n = static_cast<size_t>(bpp / 8), count = static_cast<size_t>(width) * height;
    // The length must match exactly, so extra data after the pixels is refused as well. By now the
    // size and depth outputs are already set; bgra is untouched.
    if (file.size() != 18 + count * n) return false;
    // Filling with 255 first makes 24-bit pictures opaque, as their loop writes three of the four
    // bytes.
    bgra.assign(count * 4, 255);
    for (size_t k = 0; k < count; ++k)
        for (size_t c = 0; c < n; ++c) bgra[k * 4 + c] = file[18 + k * n + c];
    return true;
}

namespace {

// Unsigned arithmetic wraps around by rule, so negative coordinates work and the result repeats
// from run to run.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

} // namespace

// Blends the hashed values of the four surrounding lattice corners.
float Noise2(float x, float y, uint32_t seed, int period) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float tx = x - xi, ty = y - yi;
    // The second remainder handles negatives: with period 4, -1 becomes 3. A period of 0 or less
    // turns tiling off.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    const float a = Hash(wrap(xi), wrap(yi), seed), b = Hash(wrap(xi + 1), wrap(yi), seed);
    const float c = Hash(wrap(xi), wrap(yi + 1), seed), d = Hash(wrap(xi + 1), wrap(yi + 1), seed);
    // These weights are flat at 0 and 1, which hides creases along the lattice lines.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
