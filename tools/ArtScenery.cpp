// Level backdrops painted from the level's own grid, and the menus' pictures.
#include "tools/ArtScenery.h"

#include "tools/ArtItems.h"
#include "tools/ArtPimbo.h"
#include "tools/ArtText.h"
#include "tools/Pen.h"

#include <map>

namespace {

// Computes level pictures and menu art point by point from distance functions, noise and text.
// Scene is the heart of the level part: it colours one point of a world 640 by 352 units, and the
// full scene, the backdrop tiles and the level thumbnails sample it, so they agree with one
// another. World y points up while grid rows count down from the top. PaintMenu takes a picture's
// name apart and passes the pieces to the plate, label, logo, thumbnail and other painters. Noise
// and random numbers are seeded from positions and constants, so a picture comes out the same each
// time.
const SWorldPalette kPalettes[10] = {
    {Rgb(0x4FA8F0), Rgb(0xCFEFFF), Rgb(0x8FC8A8), Rgb(0x5FAE6A), Rgb(0x62C04E), Rgb(0x2F7A2E),
     Rgb(0x9A6236), Rgb(0x5E3A1E), Rgb(0x9AA0AA), Rgb(0x5A606C), Rgb(0x3A8AE0), "Meadow"},
    {Rgb(0x1A1830), Rgb(0x4A3A6A), Rgb(0x3A3050), Rgb(0x2A2440), Rgb(0x7A7AA8), Rgb(0x3E3E6A),
     Rgb(0x5E5470), Rgb(0x2E2838), Rgb(0x7A7488), Rgb(0x3E3A4A), Rgb(0x4A7AD0), "Caves"},
    {Rgb(0xF0A050), Rgb(0xFFE8B0), Rgb(0xE8B878), Rgb(0xD49A58), Rgb(0xF2D28A), Rgb(0xC89A4A),
     Rgb(0xD8A860), Rgb(0x9A6A30), Rgb(0xC88A5A), Rgb(0x8A5A3A), Rgb(0x3AA0C0), "Desert"},
    {Rgb(0x6AA8E0), Rgb(0xEAF6FF), Rgb(0xC8DCF0), Rgb(0xA8C8E8), Rgb(0xF4FAFF), Rgb(0xB8D0E8),
     Rgb(0x8AA8C8), Rgb(0x4A6A8A), Rgb(0xB0C0D0), Rgb(0x6A7A90), Rgb(0x5AB0F0), "Glacier"},
    {Rgb(0x3A9A6A), Rgb(0xC8F0A8), Rgb(0x4A8A4A), Rgb(0x2A6A3A), Rgb(0x4AC04A), Rgb(0x1A6A2A),
     Rgb(0x6A4A2A), Rgb(0x3A2614), Rgb(0x6A7A5A), Rgb(0x3A4A3A), Rgb(0x2A9A8A), "Jungle"},
    {Rgb(0x3A1010), Rgb(0xE0603A), Rgb(0x5A2A2A), Rgb(0x3A1A1A), Rgb(0x8A4A3A), Rgb(0x4A2A20),
     Rgb(0x4A3030), Rgb(0x2A1818), Rgb(0x5A4A4A), Rgb(0x2E2626), Rgb(0xFF7A2A), "Volcano"},
    {Rgb(0x4A6A5A), Rgb(0xB8D0A8), Rgb(0x5A7A5A), Rgb(0x3A5A44), Rgb(0x7A9A4A), Rgb(0x4A6A2A),
     Rgb(0x5A5036), Rgb(0x34301E), Rgb(0x6A7060), Rgb(0x3A4036), Rgb(0x5A8A5A), "Swamp"},
    {Rgb(0xD8B880), Rgb(0xFFF0D0), Rgb(0xC8A878), Rgb(0xA88858), Rgb(0xB0A070), Rgb(0x7A6A40),
     Rgb(0xB89A78), Rgb(0x7A6048), Rgb(0xC8B8A0), Rgb(0x8A7A68), Rgb(0x4A9AB0), "Ruins"},
    {Rgb(0x8AC8FF), Rgb(0xFFFFFF), Rgb(0xE8F0FF), Rgb(0xD0E0FA), Rgb(0xFFFFFF), Rgb(0xC8D8F0),
     Rgb(0xE0E8F8), Rgb(0xA8B8D8), Rgb(0xD8D0F0), Rgb(0x9890B8), Rgb(0x7AB8FF), "Clouds"},
    {Rgb(0x2A1A40), Rgb(0x7A5AA0), Rgb(0x4A3A6A), Rgb(0x3A2A50), Rgb(0x8A8A9A), Rgb(0x5A5A6A),
     Rgb(0x6A6070), Rgb(0x3A3440), Rgb(0x8A8498), Rgb(0x4A4456), Rgb(0x6A6AE0), "Castle"},
};

// Outside the grid, whatever lies below the last row counts as solid and the sides and the top
// count as open. The ground therefore carries on under the level, while its outer walls are shaded
// as edges.
bool Solid(const SLevelRec& l, int c, int r) {
    if (c < 0 || c >= kGridColumns || r < 0 || r >= kGridRows) return r >= kGridRows;
    const SCellRec& cell = l.cells[c][r];
    return cell.kind == 0 && (cell.look == LOOK_SOIL || cell.look == LOOK_ROCK) && !cell.lift;
}

// Gives a repeatable number for a pair of integers by reading the noise in the middle of a lattice
// square. Neighbouring pixels that ask about the same pebble or tree get the same answer.
float Hash1(int x, int y, int seed) {
    return Noise2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                  static_cast<uint32_t>(seed));
}

SColor SkyGradient(const SWorldPalette& pal, SVec p) {
    const float h = Clamp01(p.y / 352);
    return Mix(pal.skyBottom, pal.skyTop, h * h * 0.7f + h * 0.3f);
}

// A sun or a moon at centre with a halo.
SColor Sun(SColor c, SVec p, SVec centre, float radius, const SColor& disc) {
    const float d = Length(p - centre);
    c = Mix(c, Rgb(0xFFF8D8), Clamp01((radius * 1.8f - d) / (radius * 1.8f)) * 0.35f);
    if (d < radius) c = Mix(c, disc, Clamp01(radius - d));
    return c;
}

// 0 at the crest of a sharp ridge, rising on both sides: peaks and crags.
float Ridge(float x, float period, float phase) {
    const float t = x / period + phase;
    return std::fabs(t - std::floor(t) - 0.5f) * 2;
}

float CloudPuffs(SVec p, int seed) {
    return Noise2(p.x / 90, p.y / 30, static_cast<uint32_t>(7 + seed)) * 0.6f +
           Noise2(p.x / 40, p.y / 16, 9) * 0.4f;
}

// The meadow: open sky, a sun, soft clouds, far and near hills with round trees.
SColor Meadow(const SWorldPalette& pal, SVec p, int world) {
    SColor c = Sun(SkyGradient(pal, p), p, {520, 300}, 22, Rgb(0xFFF6C0));
    c = Mix(c, Rgb(0xFFFFFF),
            Clamp01((CloudPuffs(p, world) - 0.62f) * 3) * 0.55f * Smooth(120, 260, p.y));
    const float far = 150 + 40 * Noise2(p.x / 120, 0.5f, 21 + world) + 14 * std::sin(p.x / 37);
    if (p.y < far) c = Mix(pal.hillFar, pal.skyBottom, 0.35f + 0.2f * (p.y / far));
    const float near = 95 + 45 * Noise2(p.x / 80, 3.5f, 33 + world) + 8 * std::sin(p.x / 19);
    const int tree = static_cast<int>(p.x / 26);
    const float tx = tree * 26 + 13 + 8 * (Hash1(tree, 1, world) - 0.5f);
    const float top = 95 + 45 * Noise2(tx / 80, 3.5f, 33 + world) + 8 * std::sin(tx / 19);
    if (Hash1(tree, 2, world) > 0.55f && SdEllipse(p, {tx, top + 6}, 7, 11) < 0)
        return Mix(Shade(pal.hillNear, 0.92f), pal.hillFar, 0.15f);
    if (p.y < near) c = Mix(pal.hillNear, pal.hillFar, 0.25f * (p.y / near));
    return c;
}

// The caves: a cavern wall in the dark, rock overhead with stalactites, glowing crystals.
SColor Caves(const SWorldPalette& pal, SVec p) {
    const float n = Noise2(p.x / 38, p.y / 22, 301) * 0.6f + Noise2(p.x / 11, p.y / 9, 302) * 0.4f;
    // Deeper in the middle of the cavern, nearer and lighter at its walls.
    const float depth = Clamp01(1 - std::fabs(p.y - 170) / 190);
    SColor c = Mix(Shade(pal.rock, 0.55f), Shade(pal.rockDark, 0.5f), 0.4f + 0.6f * depth);
    c = Mix(c, Shade(pal.rockDark, 0.35f), Clamp01((n - 0.45f) * 2.5f) * 0.6f);
    // Strata.
    if (std::fabs(std::fmod(p.y + 9 * std::sin(p.x / 53), 46.0f) - 23) < 1.1f) c = Shade(c, 0.8f);
    // The ceiling and the stalactites hanging from it.
    const int band = static_cast<int>(p.x / 22);
    const float bx = band * 22 + 11, length = 14 + 46 * Hash1(band, 3, 1) * Hash1(band, 4, 1);
    const float ceiling = 330 - 8 * Noise2(p.x / 30, 0.5f, 303);
    const float spike = (ceiling - p.y) / length; // 0 at the ceiling, 1 at the tip
    if (p.y > ceiling || (spike < 1 && std::fabs(p.x - bx) < 7 * (1 - spike))) {
        c = Mix(pal.rockDark, pal.rock, 0.3f + 0.4f * n);
        if (p.x < bx - 2 && p.y <= ceiling) c = Shade(c, 1.12f);
    }
    // Crystals catching a light of their own.
    const int cx = static_cast<int>(p.x / 64), cy = static_cast<int>(p.y / 48);
    const SVec crystal{cx * 64 + 64 * Hash1(cx, cy, 305), cy * 48 + 48 * Hash1(cy, cx, 306)};
    if (Hash1(cx, cy, 307) > 0.7f) {
        const float d = Length(p - crystal);
        c = Mix(c, pal.water, Clamp01(1 - d / 18) * 0.35f);
        if (SdPolygon(p, {crystal + SVec{0, 7}, crystal + SVec{3, 0}, crystal + SVec{0, -5},
                          crystal + SVec{-3, 0}}) < 0)
            c = Mix(Shade(pal.water, 1.5f), pal.water, Clamp01((p.x - crystal.x + 3) / 6));
    }
    return c;
}

// The desert: a white sun low over far mesas and two ranges of dunes.
SColor Desert(const SWorldPalette& pal, SVec p) {
    SColor c = Sun(SkyGradient(pal, p), p, {470, 230}, 30, Rgb(0xFFFCE8));
    const float mesaNoise = Noise2(p.x / 150, 0.5f, 311);
    const float mesa = mesaNoise > 0.55f ? 150 + 40 * Smooth(0.55f, 0.6f, mesaNoise) : 0;
    if (p.y < mesa)
        c = Mix(Shade(pal.rock, 0.95f), pal.skyBottom,
                0.45f + (std::fmod(p.y, 14.0f) < 1.5f ? 0.08f : 0));
    const float far = 120 + 22 * std::sin(p.x / 71 + 1) + 16 * Noise2(p.x / 60, 2.5f, 312);
    if (p.y < far) {
        const float slope = std::cos(p.x / 71 + 1);
        c = Mix(pal.hillFar, pal.skyBottom, 0.25f);
        if (slope > 0) c = Shade(c, 1.06f);
    }
    const float near = 78 + 20 * std::sin(p.x / 47 + 3) + 10 * Noise2(p.x / 35, 4.5f, 313);
    if (p.y < near) {
        c = std::cos(p.x / 47 + 3) > 0 ? Shade(pal.hillNear, 1.08f) : pal.hillNear;
        if (std::fabs(std::fmod(p.y - 0.2f * p.x, 9.0f) - 4.5f) < 0.5f) c = Shade(c, 0.95f);
    }
    return c;
}

// The glacier: jagged peaks with snow caps under a pale sky with a faint aurora.
SColor Glacier(const SWorldPalette& pal, SVec p) {
    SColor c = SkyGradient(pal, p);
    const float ribbon = 285 + 22 * std::sin(p.x / 70) + 10 * std::sin(p.x / 23);
    c = Mix(c, Rgb(0x8AF0D0), Clamp01(1 - std::fabs(p.y - ribbon) / 14) * 0.22f);
    const float far = 250 - 120 * Ridge(p.x, 170, 0.3f) - 30 * Ridge(p.x, 61, 0.7f);
    if (p.y < far) {
        c = Mix(Shade(pal.hillFar, 0.95f), pal.skyBottom, 0.3f);
        if (p.y > far - 26 + 8 * Noise2(p.x / 9, 0.5f, 321)) c = Mix(c, Rgb(0xFFFFFF), 0.7f);
        if (Ridge(p.x, 170, 0.3f) < 0.5f && std::fmod(p.x, 170) < 85) c = Shade(c, 0.92f);
    }
    const float near = 150 - 80 * Ridge(p.x, 113, 0.1f) - 18 * Ridge(p.x, 37, 0.4f);
    if (p.y < near) {
        c = pal.hillNear;
        if (p.y > near - 20 + 6 * Noise2(p.x / 7, 1.5f, 322)) c = Rgb(0xF4FAFF);
        if (std::fmod(p.x + 0.3f * p.y, 113) < 45) c = Shade(c, 0.9f);
    }
    return c;
}

// The jungle: no sky, only trunks and layers of leaves with light falling through.
SColor Jungle(const SWorldPalette& pal, SVec p) {
    SColor c = Mix(Shade(pal.hillNear, 0.45f), Shade(pal.hillFar, 0.8f), Clamp01(p.y / 352));
    const float shaft = std::fmod(p.x + 0.45f * p.y, 150.0f);
    if (shaft < 22) c = Mix(c, pal.skyBottom, 0.12f * std::sin(shaft / 22 * kPi));
    const int trunk = static_cast<int>(p.x / 70);
    const float tx = trunk * 70 + 35 + 20 * (Hash1(trunk, 1, 4) - 0.5f);
    const float tw = 6 + 6 * Hash1(trunk, 2, 4);
    if (std::fabs(p.x - tx) < tw) {
        c = Mix(Shade(pal.soilDark, 0.7f), Shade(pal.soil, 0.8f),
                Clamp01((p.x - tx + tw) / tw / 2));
        if (std::fmod(p.y + 13 * trunk, 23.0f) < 1.2f) c = Shade(c, 0.75f);
    }
    for (int layer = 0; layer < 3; ++layer) {
        const float leaves = Noise2(p.x / (46 - 10 * layer), p.y / (26 - 5 * layer),
                                    static_cast<uint32_t>(331 + layer));
        const float reach = 0.58f - 0.06f * layer + 0.25f * Smooth(260, 100, p.y);
        // Kept dark and soft: the play in front must stand out from the leaves.
        if (leaves > reach)
            c = Mix(c,
                    Mix(Shade(pal.grassDark, 0.45f + 0.12f * layer),
                        Shade(pal.grass, 0.38f + 0.12f * layer), Clamp01((leaves - reach) * 4)),
                    0.75f);
    }
    // Vines hang from the canopy.
    const int vine = static_cast<int>(p.x / 41);
    const float vx = vine * 41 + 20 + 4 * std::sin(p.y / 17 + vine);
    if (Hash1(vine, 5, 4) > 0.5f && std::fabs(p.x - vx) < 1.2f &&
        p.y > 352 - 200 * Hash1(vine, 6, 4))
        c = Shade(pal.grassDark, 0.8f);
    return c;
}

// The volcano: a smoking cone glowing at its crater under a red sky, embers in the air.
SColor Volcano(const SWorldPalette& pal, SVec p) {
    SColor c = SkyGradient(pal, p);
    const float smoke = Noise2(p.x / 40 - p.y / 90, p.y / 35, 341);
    const float plume =
        Clamp01(1 - std::fabs(p.x - 410 - (p.y - 250) * 0.5f) / (30 + (p.y - 250) * 0.6f));
    if (p.y > 240) c = Mix(c, Rgb(0x2A2224), Clamp01((smoke - 0.35f) * 2) * plume * 0.85f);
    const float cone = 250 - std::fabs(p.x - 410) * 0.62f - 10 * Noise2(p.x / 20, 0.5f, 342);
    if (p.y < cone) {
        c = Mix(pal.hillFar, Shade(pal.hillFar, 0.7f), Clamp01((p.x - 410) / 200 + 0.5f));
        const float stream = std::fabs(p.x - 410 - 40 * std::sin(p.y / 40) * (1 - p.y / 250));
        if (stream < 2.5f * (p.y / 250) + 0.8f && p.y > 90)
            c = Mix(Rgb(0xFF5A1A), Rgb(0xFFD04A), Clamp01(1 - stream / 3));
        if (p.y > cone - 14 && std::fabs(p.x - 410) < 40) c = Mix(c, Rgb(0xFF7A2A), 0.6f);
    }
    c = Mix(c, Rgb(0xFF9A4A), Clamp01(1 - Length(p - SVec{410, 252}) / 60) * 0.5f);
    const float near = 90 + 35 * Noise2(p.x / 50, 3.5f, 343) - 20 * Ridge(p.x, 90, 0.2f);
    if (p.y < near) c = Shade(pal.hillNear, 0.9f + 0.2f * Noise2(p.x / 6, p.y / 6, 344));
    const int ex = static_cast<int>(p.x / 37), ey = static_cast<int>(p.y / 29);
    const SVec ember{ex * 37 + 37 * Hash1(ex, ey, 345), ey * 29 + 29 * Hash1(ey, ex, 346)};
    if (Hash1(ex, ey, 347) > 0.75f && Length(p - ember) < 1.4f) c = Rgb(0xFFB04A);
    return c;
}

// The swamp: mist over still water, reeds at its edge and dead trees beyond.
SColor Swamp(const SWorldPalette& pal, SVec p) {
    SColor c = SkyGradient(pal, p);
    const int tree = static_cast<int>(p.x / 95);
    const float tx = tree * 95 + 47 + 30 * (Hash1(tree, 1, 6) - 0.5f),
                th = 150 + 90 * Hash1(tree, 2, 6);
    bool wood = std::fabs(p.x - tx) < 3 + (th - p.y) / 60 && p.y < th && p.y > 100;
    for (int k = 0; k < 3; ++k) {
        const float by = th - 25 - k * 30, dir = k % 2 ? 1.0f : -1.0f, len = 28 - 6 * k;
        const SVec a{tx, by}, b{tx + dir * len, by + len * 0.7f};
        wood |= p.y < th && SdSegment(p, a, b) < 1.6f;
    }
    if (wood) c = Mix(Shade(pal.hillNear, 0.55f), pal.skyBottom, 0.35f);
    const float mist = Clamp01(1 - std::fabs(p.y - 125) / 45);
    c = Mix(c, pal.skyBottom, mist * 0.55f);
    if (p.y < 100) { // the water, with the sky mirrored in it and ripples
        c = Mix(Shade(pal.water, 0.6f), SkyGradient(pal, {p.x, 200 - p.y}), 0.35f);
        if (std::fabs(std::fmod(p.y + 3 * std::sin(p.x / 13), 7.0f) - 3.5f) < 0.45f)
            c = Shade(c, 1.12f);
    }
    const int reed = static_cast<int>(p.x / 5);
    const float rh = 100 + 45 * Hash1(reed, 3, 6) * Noise2(p.x / 60, 0.5f, 351);
    if (p.y >= 96 && p.y < rh && std::fabs(std::fmod(p.x, 5.0f) - 2.5f) < 0.8f)
        c = Mix(Shade(pal.grassDark, 0.7f), pal.skyBottom, 0.2f * mist);
    if (p.y < rh && p.y > rh - 9 && Hash1(reed, 4, 6) > 0.8f &&
        std::fabs(std::fmod(p.x, 5.0f) - 2.5f) < 1.6f)
        c = Rgb(0x5A3A22);
    return c;
}

// The ruins: broken columns and arches of a fallen temple against a warm sky.
SColor Ruins(const SWorldPalette& pal, SVec p) {
    SColor c = Sun(SkyGradient(pal, p), p, {130, 290}, 20, Rgb(0xFFF6D8));
    const float hills = 80 + 25 * Noise2(p.x / 110, 0.5f, 361);
    const int col = static_cast<int>(p.x / 64);
    const float cx = col * 64 + 32, broken = 130 + 110 * Hash1(col, 1, 7);
    const float top = broken - 12 * Ridge(p.x, 9, Hash1(col, 2, 7));
    const bool standing = Hash1(col, 3, 7) > 0.25f;
    if (standing && std::fabs(p.x - cx) < 11 && p.y < top) {
        c = Mix(pal.hillFar, pal.skyBottom, 0.2f);
        if (std::fmod(p.x - cx + 11, 5.5f) < 1.2f) c = Shade(c, 0.85f); // fluting
        if (std::fabs(p.x - cx) < 14 && std::fabs(p.y - 200) < 0.1f) c = Shade(c, 0.8f);
    }
    if (standing && std::fabs(p.x - cx) < 15 && p.y < 112 && p.y > 100)
        c = Shade(pal.hillFar, 0.9f);
    // An arch over every second gap still standing.
    const float ax = (col + 1) * 64.0f;
    if (col % 2 == 0 && Hash1(col, 4, 7) > 0.4f) {
        const float d = Length(p - SVec{ax, 200});
        if (d > 32 && d < 42 && p.y > 200 && std::fabs(p.x - ax) < 44)
            c = Mix(pal.hillFar, pal.skyBottom, 0.2f);
    }
    if (p.y < hills) c = Mix(pal.hillNear, pal.hillFar, 0.3f);
    return c;
}

// The clouds: nothing below but a sea of cloud, banks drifting by, the sun above.
SColor Clouds(const SWorldPalette& pal, SVec p) {
    SColor c = Sun(SkyGradient(pal, p), p, {540, 300}, 26, Rgb(0xFFFFF0));
    for (int layer = 0; layer < 3; ++layer) {
        const float y0 = 250 - 85 * layer;
        const float puff = CloudPuffs({p.x + 130.0f * layer, p.y * 1.4f}, 11 + layer);
        const float reach = Smooth(y0 + 40, y0 - 20, p.y);
        if (puff * reach > 0.42f) {
            const float lit = Clamp01((puff * reach - 0.42f) * 5);
            c = Mix(Mix(pal.soilDark, pal.skyBottom, 0.4f), Rgb(0xFFFFFF), 0.45f + 0.45f * lit);
        }
    }
    // The sea of cloud lies far below: bluer and hazier than the islands, so
    // it never reads as ground to stand on.
    const float sea = 60 + 16 * Noise2(p.x / 45, 0.5f, 371) + 8 * std::sin(p.x / 29);
    if (p.y < sea)
        c = Mix(Mix(pal.hillNear, pal.skyTop, 0.35f), pal.skyBottom,
                Clamp01(0.35f + (p.y - sea + 30) / 80));
    return c;
}

// The castle: a hall of stone blocks, tall windows onto the night, pillars and torchlight.
SColor Castle(const SWorldPalette& pal, SVec p) {
    const int row = static_cast<int>(p.y / 16);
    const float shift = row % 2 ? 16 : 0;
    const int brick = static_cast<int>((p.x + shift) / 32);
    // Darker than the floors of the hall, so the play stands out from its walls.
    SColor c = Mix(Shade(pal.rockDark, 0.5f), Shade(pal.rock, 0.55f),
                   0.3f + 0.5f * Hash1(brick, row, 9) + 0.2f * Noise2(p.x / 5, p.y / 5, 381));
    if (std::fmod(p.y, 16.0f) < 1.2f || std::fmod(p.x + shift, 32.0f) < 1.2f) c = Shade(c, 0.6f);
    const float wx = std::floor(p.x / 160) * 160 + 80;
    const float dx = std::fabs(p.x - wx);
    const bool window = dx < 26 && p.y > 130 && (p.y < 270 || Length(p - SVec{wx, 270}) < 26);
    if (window) {
        c = Mix(Rgb(0x1A1434), pal.skyTop, Clamp01((p.y - 130) / 170));
        const SVec star{std::floor(p.x / 7) * 7 + 3, std::floor(p.y / 7) * 7 + 3};
        if (Hash1(static_cast<int>(star.x), static_cast<int>(star.y), 382) > 0.93f &&
            Length(p - star) < 0.9f)
            c = Rgb(0xFFFFFF);
        if (std::fabs(p.x - wx) < 1.5f) c = Shade(pal.rockDark, 0.5f); // the mullion
    } else if (dx < 30 && p.y > 126 && (p.y < 270 || Length(p - SVec{wx, 270}) < 30)) {
        c = Shade(pal.rock, 0.8f); // the window's stone frame
    }
    const float pillar = std::fabs(std::fmod(p.x, 160.0f));
    if (pillar < 14 || pillar > 146) {
        const float t = pillar < 14 ? pillar / 14 : (160 - pillar) / 14;
        c = Mix(Shade(pal.rock, 0.8f), Shade(pal.rockDark, 0.6f), 1 - t);
    }
    const SVec torch{std::round(p.x / 160) * 160, 215};
    c = Mix(c, Rgb(0xFFB050), Clamp01(1 - Length(p - torch) / 70) * 0.35f);
    return c;
}

// The scenery behind the terrain: each world a place of its own.
SColor Sky(const SWorldPalette& pal, SVec p, int world) {
    switch (world) {
    case 1:
        return Caves(pal, p);
    case 2:
        return Desert(pal, p);
    case 3:
        return Glacier(pal, p);
    case 4:
        return Jungle(pal, p);
    case 5:
        return Volcano(pal, p);
    case 6:
        return Swamp(pal, p);
    case 7:
        return Ruins(pal, p);
    case 8:
        return Clouds(pal, p);
    case 9:
        return Castle(pal, p);
    default:
        return Meadow(pal, p, world);
    }
}

// Builds the colour in layers: noise, pebbles or cracks, darkened open sides, then the covering on
// top. Adding c * 32 to q.x lets the grain run on from one column to the next.
SColor Soil(const SLevelRec& l, const SWorldPalette& pal, int c, int r, SVec q, bool rock) {
    // q: 0..32 inside the cell, y up.
    const float n = Noise2((c * 32 + q.x) / 7, (r * 32 + q.y) / 7, rock ? 55 : 44) * 0.6f +
                    Noise2((c * 32 + q.x) / 3, (r * 32 + q.y) / 3, 66) * 0.4f;
    SColor col =
        Mix(rock ? pal.rockDark : pal.soilDark, rock ? pal.rock : pal.soil, 0.35f + 0.65f * n);
    // Pebbles or cracks.
    for (int k = 0; k < 3; ++k) {
        // Positions from 4 to 28 keep the middle of a pebble away from the cell's border.
        const SVec pebble{4 + 24 * Hash1(c * 3 + k, r, 5), 4 + 24 * Hash1(c, r * 3 + k, 6)};
        const float pr = 1.5f + 2 * Hash1(c + k, r + k, 7);
        // The second test uses the same circle moved right and down, which leaves a thin shadow on
        // that side of the pebble.
        if (Length(q - pebble) < pr)
            col = rock ? Shade(pal.rock, 1.15f) : Mix(pal.rock, Rgb(0xFFFFFF), 0.15f);
        else if (Length(q - pebble - SVec{0.8f, -0.8f}) < pr)
            col = Shade(col, 0.75f);
    }
    // A wavy vertical crack about the middle of the cell; the hash leaves some rock cells without
    // one.
    if (rock && std::fabs(q.x - 16 - 6 * std::sin(q.y / 5 + c)) < 0.6f && Hash1(c, r, 8) > 0.4f)
        col = Shade(col, 0.6f);
    // Exposed edges are darker; the top carries grass (or frost, mud, ice) under a walkable cell.
    const bool openLeft = !Solid(l, c - 1, r), openRight = !Solid(l, c + 1, r),
               openBelow = !Solid(l, c, r + 1) && r + 1 < kGridRows;
    // The smallest of the three ramps wins, so a corner open on two sides is no darker than its
    // nearer edge. A buried cell keeps edge at 1 and its full colour.
    float edge = 1;
    if (openLeft) edge = std::min(edge, Smooth(0, 5, q.x));
    if (openRight) edge = std::min(edge, Smooth(0, 5, 32 - q.x));
    if (openBelow) edge = std::min(edge, Smooth(0, 6, q.y));
    col = Shade(col, 0.55f + 0.45f * edge);
    // The test for r > 0 comes first because the cell above is read next; the top row gets no
    // covering.
    const bool openAbove = r > 0 && !Solid(l, c, r - 1);
    if (openAbove) {
        // The covering belongs to the open cell above the ground, not to the ground cell itself.
        const SCellRec& above = l.cells[c][r - 1];
        SColor top = rock ? Mix(pal.grass, pal.rock, 0.5f) : pal.grass, topDark = pal.grassDark;
        if (above.surface == 3) top = Mix(pal.soil, Rgb(0xFFFFFF), 0.15f), topDark = pal.soilDark;
        if (above.surface == 1) top = Rgb(0xDDF4FF), topDark = Rgb(0x7AB8E0);
        // The lower fringe of the covering varies between about 3 and 8.5 units deep, and a darker
        // band 1.5 units thick below it separates it from the soil.
        const float blades =
            4.5f + 2.5f * Noise2((c * 32 + q.x) / 2.2f, 0.5f, 77) + 1.5f * std::sin(q.x * 1.7f + c);
        const float depth = 32 - q.y;
        if (depth < blades)
            col = Mix(topDark, top, Clamp01(depth / blades * 0.3f + 0.7f - depth * 0.05f));
        else if (depth < blades + 1.5f)
            col = Shade(col, 0.6f);
    }
    return col;
}

// The top of the ground, seen from a little above, rises into the open cell over solid ground as
// far as a hole's picture reaches above its cell. Pimbo and the enemies stand on it and their
// shadows lie on it: the game draws Pimbo's from 8 to 16 above the cell's floor.
constexpr float kTopFace = 16;

void TopFace(const SLevelRec& l, const SWorldPalette& pal, int c, int r, SVec q, SColor& col) {
    if (!Solid(l, c, r + 1)) return;
    // Below the grid there is ground only under the bottom row's floors: an
    // air cell there is a pit out of the field.
    if (r + 1 >= kGridRows && l.cells[c][r].kind == 0) return;
    const float x = c * 32 + q.x;
    const bool rock = r + 1 < kGridRows && l.cells[c][r + 1].look == LOOK_ROCK;
    const uint8_t surface = l.cells[c][r].surface;
    const bool grassy = surface == 0 || surface == 2;
    // Tufts stand up along the far edge of grass.
    const float tufts =
        grassy ? 1.2f + 2.2f * Noise2(x / 1.8f, 0.5f, 91) * std::fabs(std::sin(x * 0.9f)) : 0;
    if (q.y >= kTopFace + tufts) return;
    SColor top = rock ? Mix(pal.grass, pal.rock, 0.5f) : pal.grass, dark = pal.grassDark;
    if (surface == 3) top = Mix(pal.soil, Rgb(0xFFFFFF), 0.15f), dark = pal.soilDark;
    if (surface == 1) top = Rgb(0xDDF4FF), dark = Rgb(0x7AB8E0);
    const float n = Noise2(x / 6, q.y / 2, 88) * 0.6f + Noise2(x / 2.5f, q.y / 1.2f, 89) * 0.4f;
    const float blade = Noise2(x / 1.1f, q.y / 2.2f, 92);
    // Lit from above: a little brighter towards the far edge, with blades catching the light and
    // darker lines along both edges.
    col = Mix(dark, top, Clamp01(0.5f + 0.35f * n + 0.12f * q.y / kTopFace));
    if (blade > 0.7f) col = Shade(col, 1.12f);
    if (blade < 0.28f) col = Shade(col, 0.86f);
    if (q.y < 1.2f || (q.y > kTopFace - 1.2f && q.y < kTopFace)) col = Shade(col, 0.8f);
    if (q.y >= kTopFace) col = Mix(dark, top, 0.4f + 0.3f * n);
    // Where the ground ends, its top ends too, shaded like the soil's sides.
    float edge = 1;
    if (!Solid(l, c - 1, r + 1)) edge = std::min(edge, Smooth(0, 3, q.x));
    if (!Solid(l, c + 1, r + 1)) edge = std::min(edge, Smooth(0, 3, 32 - q.x));
    col = Shade(col, 0.7f + 0.3f * edge);
}

// Returns back wherever there is no wood, darkened close to it as a shadow, so the scene shows
// between the rungs.
SColor Ladder(SColor back, SVec q) {
    const SColor wood = Rgb(0xB07A3A), woodDark = Rgb(0x6A4218);
    const float rail = std::min(std::fabs(q.x - 7), std::fabs(q.x - 25));
    if (rail < 2.2f) return Mix(wood, woodDark, rail / 2.2f);
    if (rail < 3.0f) return Shade(back, 0.5f);
    // The distance to the nearest rung. Rungs lie at 0, 8, 16 and 24, and since 32 is a multiple
    // of 8 stacked ladder cells join evenly.
    const float rung = std::fabs(std::fmod(q.y + 4, 8.0f) - 4);
    if (q.x > 7 && q.x < 25 && rung < 1.4f) return Mix(Shade(wood, 1.1f), woodDark, rung / 1.4f);
    if (q.x > 7 && q.x < 25 && rung < 2.0f) return Shade(back, 0.6f);
    return back;
}

// Where the teleport at (c, r) stands in the level's reading order (rows top
// to bottom, each left to right), and how many teleports there are.
void TeleportOrder(const SLevelRec& l, int c, int r, int& index, int& count) {
    index = count = 0;
    for (int row = 0; row < kGridRows; ++row)
        for (int col = 0; col < kGridColumns; ++col)
            if (l.cells[col][row].object == 1) {
                if (row < r || (row == r && col < c)) ++index;
                ++count;
            }
}

SColor PadColour(int pad) {
    static const int colours[] = {0xB07AFF, 0x5AD05A, 0xFFA030, 0xFF5AA8, 0xFFE04A, 0x40D8E0};
    return Rgb(colours[pad % 6]);
}

SColor Scene(const SLevelRec& l, SVec p) {
    const int world = l.world >= 0 && l.world < 10 ? l.world : 0;
    const SWorldPalette& pal = kPalettes[world];
    const int c = std::clamp(static_cast<int>(p.x / 32), 0, kGridColumns - 1);
    const int r = std::clamp(static_cast<int>((352 - p.y) / 32), 0, kGridRows - 1);
    const SVec q{p.x - c * 32.0f, p.y - (320.0f - r * 32)};
    const SCellRec& cell = l.cells[c][r];
    SColor col = Sky(pal, p, world);
    const bool soil = cell.kind == 0 && cell.look == LOOK_SOIL && !cell.lift;
    const bool rock = cell.kind == 0 && cell.look == LOOK_ROCK && !cell.lift;
    if (soil || rock) return Soil(l, pal, c, r, q, rock);
    TopFace(l, pal, c, r, q, col);
    if (r == kGridRows - 1 && cell.kind == 0) // the pit darkens as it falls away
        col = Mix(col, Rgb(0x000000), 0.85f * Smooth(24, 0, q.y));
    // A shaft through the ground for lifts and ladders that cross solid rows.
    const bool inGround = Solid(l, c - 1, r) || Solid(l, c + 1, r);
    if ((cell.lift || cell.kind == 2) && inGround)
        col = Mix(Shade(pal.soilDark, 0.55f), Shade(pal.soilDark, 0.35f),
                  Clamp01(std::fabs(q.x - 16) / 16));
    if (cell.lift) {
        const float rail = std::min(std::fabs(q.x - 3), std::fabs(q.x - 29));
        if (rail < 1.3f) col = Mix(Rgb(0xC8CED8), Rgb(0x5A606C), rail / 1.3f);
        if (cell.lift == 2 && q.y < 3)
            col = Mix(Rgb(0x4A4A50), Rgb(0xE0C060),
                      std::fabs(std::fmod(q.x, 6.0f) - 3) < 1.5f ? 1.0f : 0.0f);
    }
    if (cell.kind == 2) col = Ladder(col, q);
    // Things standing on the top of the ground, in the middle of it where Pimbo's feet are.
    const float floor = kTopFace / 2;
    if (cell.object == 1 || cell.look == LOOK_START) {
        // A pad sends Pimbo on to the next pad in reading order (the last to
        // the first): each glows in a colour of its own and carries a gem in
        // the colour of the pad it leads to, so a player can read the network.
        int pad = 0, pads = 1;
        if (cell.object == 1) TeleportOrder(l, c, r, pad, pads);
        const SColor glow = cell.object == 1 ? PadColour(pad) : Rgb(0x5AE0FF);
        const float d = SdEllipse(q, {16, floor}, 14, 3.2f);
        if (d < 0)
            col = Mix(Shade(glow, 0.6f), Shade(glow, 1.4f), Clamp01(-d / 3));
        else if (q.y > floor)
            col = Mix(col, glow,
                      (cell.object == 1 ? 0.5f : 0.35f) * Clamp01(1 - (q.y - floor) / 24) *
                          Clamp01(1 - std::fabs(q.x - 16) / 14));
        if (cell.object == 1 && pads > 1) {
            const SVec gem{26, floor + 16};
            const float g = SdPolygon(q, {gem + SVec{0, 6.5f}, gem + SVec{4.5f, 0},
                                          gem + SVec{0, -6.5f}, gem + SVec{-4.5f, 0}});
            const SColor next = PadColour((pad + 1) % pads);
            if (g < -0.8f)
                col = Mix(Shade(next, 0.8f), Shade(next, 1.35f), Clamp01((q.y - gem.y + 6) / 12));
            else if (g < 0.4f)
                col = Shade(next, 0.35f);
        }
    }
    if (cell.object == 2) {
        if (SdBox(q, {16, floor + 1}, {13, 2.5f}, 1.5f) < 0)
            col = Rgb(0xD8342C);
        else if (std::fabs(q.x - 16) < 10 && q.y > floor && q.y < floor + 6 &&
                 std::fabs(std::fmod(q.x - 6, 4.0f) - 2) < 0.8f)
            col = Rgb(0x9AA0AA);
        else if (SdPolygon(q, {{11, floor + 10}, {21, floor + 10}, {16, floor + 18}}) < 0)
            col = Mix(col, Rgb(0xFFE04A), 0.8f);
    }
    if (cell.surface == 2 && cell.kind != 0) {
        const float surface = 11 + 1.2f * std::sin(p.x / 5 + 0.7f);
        if (q.y < surface) {
            col = Mix(col, pal.water, 0.65f);
            if (surface - q.y < 1.2f) col = Mix(col, Rgb(0xFFFFFF), 0.6f);
        }
    }
    if (cell.drop && cell.kind == 0 && q.y < 4 && (q.x < 5 || q.x > 27)) col = Rgb(0x7A5A3A);
    return col;
}

// One table serves both the buttons and the option labels. It is built on the first call and
// handed out by reference; a name not listed makes PaintMenu return false.
const std::map<std::string, std::string>& ButtonTexts() {
    static const std::map<std::string, std::string> texts = {
        {"newgame", "New Game"},
        {"continuegame", "Continue"},
        {"options", "Options"},
        {"quitgame", "Quit"},
        {"music", "Music"},
        {"sound", "Sound"},
        {"definekeys", "Define Keys"},
        {"joy", "Joystick"},
        {"sound_on", "On"},
        {"sound_off", "Off"},
        {"joy_low", "Low"},
        {"joy_med", "Medium"},
        {"joy_high", "High"},
        {"definekeys_dighole", "Dig hole"},
        {"definekeys_down", "Down"},
        {"definekeys_up", "Up"},
        {"definekeys_left", "Left"},
        {"definekeys_right", "Right"},
        {"definekeys_dropbomb", "Drop bomb"},
        {"definekeys_dropmine", "Drop mine"},
        {"definekeys_magicladder", "Magic ladder"},
        {"definekeys_throwball", "Throw ball"},
        {"definekeys_useblast", "Use blast"},
    };
    return texts;
}

// A menu plate: state 0 resting, 1 pressed, 2 selected (lit); labels: 2 active, 0 inactive.
void Plate(CCanvas& canvas, const std::string& text, int state, float t) {
    const float w = canvas.UnitsW(), h = canvas.UnitsH();
    // The plate takes 62 percent of the height up to 56 units. At h = 100 it is 56 high with its
    // middle at 66, which leaves 6 units free at the top.
    const float ph = std::min(h * 0.62f, 56.0f);
    const SVec c{w / 2, h - ph / 2 - 6};
    CPen pen(canvas);
    const bool lit = state == 2;
    // The halo is painted first and reaches 6 units beyond the plate on each side, so the plate
    // covers all but that border.
    if (lit) {
        canvas.Fill(
            {0, 0, w, h},
            [&](SVec p) {
                return SdBox(p, c, {w / 2 - 4, ph / 2 + 2}, ph / 2);
            },
            [&](SVec p) {
                // The same box as the shape above, turned into a depth: strongest at the outer
                // edge and gone 10 units in. Both boxes have to change together.
                const float d = -SdBox(p, c, {w / 2 - 4, ph / 2 + 2}, ph / 2);
                return Rgb(0xFFE070, (0.35f + 0.15f * std::sin(t * 2 * kPi)) * Clamp01(1 - d / 10));
            });
    }
    pen.Rim(kInk, 2.0f);
    const SColor top = lit ? Rgb(0xFFD54A) : (state == 1 ? Rgb(0x2A4A8A) : Rgb(0x3A6AD0));
    const SColor bottom = lit ? Rgb(0xE07A10) : (state == 1 ? Rgb(0x1A2A5A) : Rgb(0x1E3A8A));
    pen.Box(c, {w / 2 - 10, ph / 2 - 4}, ph / 2 - 4, 0,
            SPaint::Linear(top, c + SVec{0, ph / 2}, bottom, c - SVec{0, ph / 2}));
    // Turns the outline off for the gloss strip, which is meant to blend into the plate.
    pen.Rim(kInk, 0);
    pen.Box(c + SVec{0, ph * 0.2f}, {w / 2 - 20, ph * 0.14f}, ph * 0.14f, 0,
            Rgb(0xFFFFFF, lit ? 0.4f : 0.2f));
    STextStyle style;
    style.top = lit ? Rgb(0xFFFFFF) : Rgb(0xE8F0FF);
    style.bottom = lit ? Rgb(0xFFF2B0) : Rgb(0xA8C0F0);
    style.outline = kInk;
    style.outlineWidth = 2.2f;
    style.shadow = Rgb(0x000000, 0.45f);
    style.shadowOffset = {2, -2};
    float size = ph * 0.42f;
    const float width = TextWidth(text, size, FONT_SANS_BOLD);
    // Width grows in proportion to size, so one scaling is enough: a text 300 wide on a plate 240
    // wide shrinks to 200 / 300 of its size. Shorter texts keep theirs.
    if (width > w - 40) size *= (w - 40) / width;
    DrawText(canvas, text, {c.x, c.y - size / 2}, size, style);
    if (lit) {
        // The two sparkles pulse in opposite phase, one growing while the other shrinks.
        DrawSparkle(pen, c + SVec{w / 2 - 16, ph / 2 - 2}, 5 + 2 * std::sin(t * 2 * kPi),
                    Rgb(0xFFFFFF));
        DrawSparkle(pen, c + SVec{-w / 2 + 18, -ph / 2 + 4}, 4 - 2 * std::sin(t * 2 * kPi),
                    Rgb(0xFFFFFF));
    }
}

// A label of the options screen: active ones glow, inactive ones are dim.
void Label(CCanvas& canvas, const std::string& text, bool active, float t) {
    const float w = canvas.UnitsW(), h = canvas.UnitsH();
    STextStyle style;
    style.top = active ? Rgb(0xFFF6B0) : Rgb(0x8A98B8);
    style.bottom = active ? Rgb(0xFFA820) : Rgb(0x56627E);
    style.outline = active ? Rgb(0x3A1A00) : Rgb(0x141824);
    style.outlineWidth = 2.5f;
    style.shadow = Rgb(0x000000, 0.5f);
    style.shadowOffset = {2.5f, -2.5f};
    // Pulses between 4 and 6 once per cycle; an inactive label keeps the style's own glow setting.
    if (active) style.glow = 5 + std::sin(t * 2 * kPi);
    float size = h * 0.55f;
    const float width = TextWidth(text, size, FONT_SANS_BOLD);
    if (width > w - 16) size *= (w - 16) / width;
    DrawText(canvas, text, {w / 2, (h - size) / 2}, size, style);
}

// The options screen hangs Low, Medium and High from tops 95, 128 and 127 at x 274, 337 and 436,
// each by its own height. Each picture places its word in screen terms instead, so that the three
// read as one row: one size, one baseline, one gap between the words.
struct SJoyChoice {
    const char* name;
    int left, top; // where the screen puts the picture's top left corner
};
constexpr SJoyChoice kJoyChoices[] = {
    {"joy_low", 274, 95}, {"joy_med", 337, 128}, {"joy_high", 436, 127}};
constexpr float kJoyBaseline = 62, kJoyFirstLeft = 282, kJoyGap = 18, kJoySize = 20;

bool JoyChoice(CCanvas& canvas, const std::string& name, bool active, float t) {
    float left = kJoyFirstLeft;
    for (const SJoyChoice& choice : kJoyChoices) {
        const std::string& text = ButtonTexts().at(choice.name);
        if (name != choice.name) {
            left += TextWidth(text, kJoySize, FONT_SANS_BOLD) + kJoyGap;
            continue;
        }
        const float bottom = static_cast<float>(choice.top) - canvas.UnitsH();
        STextStyle style;
        style.top = active ? Rgb(0xFFF6B0) : Rgb(0x8A98B8);
        style.bottom = active ? Rgb(0xFFA820) : Rgb(0x56627E);
        style.outline = active ? Rgb(0x3A1A00) : Rgb(0x141824);
        style.outlineWidth = 2.5f;
        style.shadow = Rgb(0x000000, 0.5f);
        style.shadowOffset = {2.5f, -2.5f};
        if (active) style.glow = 5 + std::sin(t * 2 * kPi);
        DrawText(canvas, text, {left - static_cast<float>(choice.left), kJoyBaseline - bottom},
                 kJoySize, style, -1);
        return true;
    }
    return false;
}

void Logo(CCanvas& canvas, float t) {
    const float w = canvas.UnitsW(), h = canvas.UnitsH();
    CPen pen(canvas);
    // A mound of earth with Pimbo on top, the title over it.
    pen.Rim(kInk, 2.5f);
    // The mound comes first, then its grass, the title and finally the figure, so Pimbo stands in
    // front of the letters.
    pen.Ellipse({w * 0.5f, 18}, w * 0.46f, 40, 0,
                SPaint::Linear(Rgb(0x9A6236), {0, 50}, Rgb(0x5E3A1E), {0, 0}));
    pen.Rim(kInk, 0);
    pen.Shape(
        {0, 40, w, 60},
        [&](SVec p) {
            // The overlap of a slightly smaller mound and the area above a wavy line near 44, so
            // the grass follows the mound and hangs down in an uneven fringe.
            return std::max(SdEllipse(p, {w * 0.5f, 18}, w * 0.46f - 1, 39),
                            44 + 3 * std::sin(p.x * 0.3f) - p.y);
        },
        Rgb(0x62C04E));
    STextStyle style;
    style.top = Rgb(0xFFF2A0);
    style.bottom = Rgb(0xF07A10);
    style.outline = kInk;
    style.outlineWidth = 5;
    style.shadow = Rgb(0x000000, 0.5f);
    style.shadowOffset = {5, -5};
    style.glow = 4;
    STextStyle small = style;
    small.top = Rgb(0xFFFFFF);
    small.bottom = Rgb(0xB8D8FF);
    small.outlineWidth = 3;
    small.glow = 0;
    // "THE" small above, "BURROWER" as wide as leaves room for a big red "2".
    DrawText(canvas, "THE", {22, h - 42}, 20, small, -1);
    // Keeps the size at 44 unless the word would pass w - 92: with w = 400, a word 350 wide at
    // size 44 drops to 44 * 308 / 350, about 38.7.
    const float size =
        std::min(44.0f, 44.0f * (w - 92) / TextWidth("BURROWER", 44, FONT_SANS_BOLD));
    const float titleW = DrawText(canvas, "BURROWER", {16, h - 100}, size, style, -1);
    STextStyle two = style;
    two.top = Rgb(0xFF9A8A);
    two.bottom = Rgb(0xC0201C);
    // Placed from the measured width of the title, so it follows when the title is scaled down.
    // Its size swings between 62 and 70.
    DrawText(canvas, "2", {16 + titleW + 36, h - 108}, 66 + 4 * std::sin(t * 2 * kPi), two);
    // Two pixels for each unit of the figure's frame. Frame 2 of 10 is still on the way down to
    // the stroke's hit at frame 5.
    CCanvas pimbo(64, 128, 32, 64);
    PaintPimbo("showel", pimbo, 2, 10);
    // Taking off the empty strip under the soles puts the boots at 44, where the grass line runs.
    canvas.Draw(pimbo, {w * 0.5f - 16, 44 - kPimboSoles}, 1.0f);
    DrawSparkle(pen, {w * 0.2f + 40 * t, h - 60}, 6, Rgb(0xFFFFFF));
}

// The two label pictures stand 7 pixels apart across the results screen; each starts its words
// at its own left so that the four words share one left edge, and on the digits' baselines.
void ScoreLabel(CCanvas& canvas, float left, const char* upper, float upperY, const char* lower,
                float lowerY) {
    STextStyle style;
    style.top = Rgb(0xFFF6B0);
    style.bottom = Rgb(0xFFA820);
    style.outline = kInk;
    style.outlineWidth = 2.2f;
    style.shadow = Rgb(0x000000, 0.5f);
    style.shadowOffset = {2, -2};
    DrawText(canvas, upper, {left, upperY}, 22, style, -1);
    DrawText(canvas, lower, {left, lowerY}, 22, style, -1);
}

// The results screen sets its digits 12 pixels apart, narrower than the 16-pixel pictures: each
// glyph is drawn condensed into the picture's left 12 pixels, with a pixel clear on either side,
// so that neighbours never touch.
void ResultsDigit(CCanvas& canvas, const std::string& glyph) {
    constexpr float kCell = 12, kCondense = 1.7f;
    CCanvas wide(canvas.W(), canvas.H(), canvas.UnitsW() * kCondense, canvas.UnitsH());
    STextStyle style;
    style.top = Rgb(0xFFFFFF);
    style.bottom = Rgb(0xB8E0FF);
    style.outline = kInk;
    style.outlineWidth = 2.2f;
    DrawText(wide, glyph, {kCell / 2 * kCondense, 2}, canvas.UnitsH() * 0.8f, style);
    // Same pixels, fewer units across: the glyph comes out narrower by kCondense.
    canvas.Pixels() = wide.Pixels();
}

// Serves three pictures; a name other than "lose" or "alllevels" gets the thank-you version.
// PaintMenu lets just the three known names through.
void PictureScreen(CCanvas& canvas, const std::string& what, int index) {
    const float w = canvas.UnitsW(), h = canvas.UnitsH();
    const bool lose = what == "lose", all = what == "alllevels";
    const SColor top = lose ? Rgb(0x2A1030) : (all ? Rgb(0x2A4AB0) : Rgb(0x1A2A50));
    const SColor bottom = lose ? Rgb(0x6A2030) : (all ? Rgb(0xF0A040) : Rgb(0x4A7AC0));
    // A constant negative distance means inside everywhere, so this fills the canvas.
    canvas.Fill(
        {0, 0, w, h}, [](SVec) { return -1.0f; },
        [&](SVec p) {
            SColor c = Mix(bottom, top, p.y / h);
            // Twelve rays round a point a little below the middle. The factor has to be a whole
            // number, or a seam would show where the angle wraps.
            const float ray = std::sin(std::atan2(p.y - h * 0.45f, p.x - w / 2) * 12) * 0.5f + 0.5f;
            return Mix(c, Rgb(0xFFFFFF), 0.06f * ray);
        });
    CPen pen(canvas);
    // The fixed seed keeps the sparkles in the same places from frame to frame.
    CArtRandom rnd(lose ? 3 : 4);
    for (int k = 0; k < 40; ++k) {
        const SVec s{rnd.Range(0, w), rnd.Range(h * 0.35f, h)};
        // A third of the sparkles is drawn at half size, and index decides which third, so they
        // twinkle between frames.
        DrawSparkle(pen, s, rnd.Range(1.5f, 4) * (((k + index) % 3) ? 1.0f : 0.5f),
                    Rgb(0xFFFFFF, 0.8f));
    }
    pen.Rim(kInk, 3);
    pen.Ellipse({w / 2, 40}, w * 0.6f, 70, 0,
                SPaint::Linear(Rgb(0x7AD36A), {0, 110}, Rgb(0x2E7A34), {0, 0}));
    // Pimbo in the middle of the scene.
    CCanvas pimbo(96, 192, 32, 64);
    // The poses are fixed frames and do not follow index. Frame 17 of the throw comes after the
    // release at frame 16, so the hand is empty.
    PaintPimbo(lose ? "fall" : (all ? "throw" : "idle"), pimbo, lose ? 2 : (all ? 17 : 0),
               lose ? 6 : 20);
    CCanvas big(192, 384, 96, 192);
    big.Draw(pimbo, {0, 0}, 1.0f);
    // Copies the figure at three times its size. The lower left corner at y = 96 - 24 = 72 puts
    // the soles at 96, on the hill whose top is at 110.
    for (int j = 0; j < canvas.H(); ++j)
        for (int i = 0; i < canvas.W(); ++i) {
            const SVec p{(i + 0.5f) * w / canvas.W(), (j + 0.5f) * h / canvas.H()};
            const SVec q = (p - SVec{w / 2 - 48, 96 - 3 * kPimboSoles}) * (1.0f / 3.0f);
            // Points outside the figure's own frame are skipped, since the loop runs over the
            // whole canvas.
            if (q.x < 0 || q.y < 0 || q.x > 32 || q.y > 64) continue;
            const SColor s = pimbo.Sample(q);
            // As in DrawPimbo, the multiplied-in alpha is divided out, and the test keeps it from
            // being zero.
            if (s.a > 0.001f) canvas.Blend(i, j, {s.r / s.a, s.g / s.a, s.b / s.a, s.a}, 1);
        }
    // Counts upwards from ITEM_LETTER_E, so the five letters must stay next to each other and in
    // order in EItem. They are spaced 80 apart about the middle of the screen.
    if (all)
        for (int k = 0; k < 5; ++k)
            DrawItem(
                pen.With(SFrameXf{{w / 2 - 160 + k * 80.0f, 330 + 10 * std::sin(k + index * 1.5f)},
                                  0,
                                  2.2f,
                                  false}),
                static_cast<EItem>(ITEM_LETTER_E + k), 0);
    STextStyle style;
    style.top = lose ? Rgb(0xFFB0A0) : Rgb(0xFFF6B0);
    style.bottom = lose ? Rgb(0xD02020) : Rgb(0xFF9A10);
    style.outline = kInk;
    style.outlineWidth = 5;
    style.shadow = Rgb(0x000000, 0.5f);
    style.shadowOffset = {5, -5};
    style.glow = 5;
    const char* title = lose ? "GAME OVER" : (all ? "ALL LEVELS DONE!" : "THANKS FOR PLAYING");
    const float want = lose ? 64.0f : 48.0f;
    const float fitted = std::min(want, want * (w - 80) / TextWidth(title, want, FONT_SANS_BOLD));
    DrawText(canvas, title, {w / 2, h - 110}, fitted, style);
    STextStyle hint;
    // Odd frames dim the hint to 0.45, which makes it blink.
    hint.top = hint.bottom = Rgb(0xFFFFFF, index % 2 ? 0.45f : 1.0f);
    hint.outline = kInk;
    hint.outlineWidth = 2.5f;
    DrawText(canvas, "press any key", {w / 2, 30}, 20, hint);
}

// With a level it shows that level's scene; with a null pointer it shows sky and a strip of ground
// in the colours of the given world. A closed entry is greyed and gets a padlock.
void Thumbnail(CCanvas& canvas, const SLevelRec* level, int world, const std::string& caption,
               bool open) {
    const float w = canvas.UnitsW(), h = canvas.UnitsH();
    const SWorldPalette& pal = kPalettes[std::clamp(world, 0, 9)];
    const SBox inner{10, 30, w - 10, h - 10};
    SLevelRec empty; // a strip of ground for a world picture
    empty.world = world;
    for (int col = 0; col < kGridColumns; ++col)
        for (int r = 8; r < kGridRows; ++r) empty.cells[col][r].look = LOOK_SOIL;
    canvas.Fill(
        {0, 0, w, h},
        [&](SVec p) {
            return SdBox(p, {w / 2, h / 2}, {w / 2 - 2, h / 2 - 2}, 12);
        },
        kInk);
    canvas.Fill(
        {0, 0, w, h},
        [&](SVec p) {
            return SdBox(p, {w / 2, h / 2}, {w / 2 - 5, h / 2 - 5}, 9);
        },
        SPaint::Linear(Rgb(0xF2D27A), {0, h}, Rgb(0xB8801E), {0, 0}).a);
    canvas.Fill(
        {0, 0, w, h},
        [&](SVec p) {
            return SdBox(p, {w / 2, h / 2}, {w / 2 - 5, h / 2 - 5}, 9);
        },
        [&](SVec p) { return Mix(Rgb(0xB8801E), Rgb(0xF6DA8A), p.y / h); });
    canvas.Fill(
        inner,
        [&](SVec p) {
            return SdBox(p, {(inner.x0 + inner.x1) / 2, (inner.y0 + inner.y1) / 2},
                         {(inner.x1 - inner.x0) / 2, (inner.y1 - inner.y0) / 2}, 5);
        },
        [&](SVec p) {
            // Stretches the inner box over the whole world: its middle reads {320, 176}. The
            // proportions follow the box, so the picture may be squeezed.
            const SVec s{(p.x - inner.x0) / (inner.x1 - inner.x0) * 640,
                         (p.y - inner.y0) / (inner.y1 - inner.y0) * 352};
            SColor c;
            if (level) {
                c = Scene(*level, s);
            } else {
                c = Sky(pal, s, world);
                // A rolling edge 76 to 116 units high. Row 9 has ground above it in the strip, so
                // Soil adds no grass, and the remainder by 20 keeps the column inside the grid.
                if (s.y < 96 + 20 * std::sin(s.x / 90 + world))
                    c = Soil(empty, pal, static_cast<int>(s.x / 32) % 20, 9,
                             {std::fmod(s.x, 32.0f), std::fmod(s.y, 32.0f)}, false);
            }
            if (!open) {
                // The weights add up to 1, so the brightness is kept before the picture is pulled
                // 45 percent towards a dark blue-grey.
                const float grey = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
                c = Mix(SColor{grey, grey, grey, 1}, Rgb(0x20242C), 0.45f);
            }
            return c;
        });
    STextStyle style;
    style.top = open ? Rgb(0xFFFFFF) : Rgb(0xB0B4BC);
    style.bottom = open ? Rgb(0xFFE8A0) : Rgb(0x80848C);
    style.outline = kInk;
    style.outlineWidth = 2.2f;
    float size = 15;
    const float width = TextWidth(caption, size, FONT_SANS_BOLD);
    if (width > w - 20) size *= (w - 20) / width;
    DrawText(canvas, caption, {w / 2, 10}, size, style);
    if (!open) {
        CPen pen(canvas);
        pen.Rim(kInk, 2);
        const SVec c{w / 2, (inner.y0 + inner.y1) / 2};
        // The shackle comes before the body of the lock, which then covers its lower ends: the
        // body reaches 9 above c and the shackle starts at c.
        pen.Shape(
            {c.x - 16, c.y, c.x + 16, c.y + 26},
            [c](SVec q) {
                return std::fabs(SdBox(q, c + SVec{0, 8}, {9, 12}, 9)) - 2.5f;
            },
            Rgb(0xC8CED8));
        pen.Box(c - SVec{0, 4}, {16, 13}, 3, 0,
                SPaint::Linear(Rgb(0xFFD54A), c + SVec{0, 9}, Rgb(0xC07A10), c - SVec{0, 17}));
        pen.Rim(kInk, 0);
        pen.Circle(c - SVec{0, 1}, 3, kInk);
        pen.Box(c - SVec{0, 7}, {1.3f, 4}, 0.5f, 0, kInk);
    }
}

void Cursor(CCanvas& canvas, float t) {
    const float w = canvas.UnitsW(), h = canvas.UnitsH();
    canvas.Fill(
        {0, 0, w, h},
        [&](SVec p) {
            // The absolute value turns a filled box into a band about its edge, 7 units thick.
            return std::fabs(SdBox(p, {w / 2, h / 2}, {w / 2 - 4, h / 2 - 4}, 12)) - 3.5f;
        },
        [&](SVec p) {
            // Taking off t turns the colours once round per cycle. The doubled angle gives two
            // bright spots opposite each other and closes without a seam.
            const float a = std::atan2(p.y - h / 2, p.x - w / 2) - t * 2 * kPi;
            return Mix(Rgb(0xFFF6A0), Rgb(0xFF8A10), 0.5f + 0.5f * std::sin(a * 2));
        });
    canvas.Fill(
        {0, 0, w, h},
        [&](SVec p) {
            return std::fabs(SdBox(p, {w / 2, h / 2}, {w / 2 - 4, h / 2 - 4}, 12)) - 7;
        },
        Rgb(0xFFE070, 0.25f + 0.15f * std::sin(t * 2 * kPi)));
    CPen pen(canvas);
    for (int k = 0; k < 4; ++k) {
        const float a = t * 2 * kPi + k * kPi / 2;
        // Follows an ellipse inscribed in the frame, so the sparkles touch the border in the
        // middle of each side and cut inside the corners.
        DrawSparkle(pen, {w / 2 + (w / 2 - 6) * std::cos(a), h / 2 + (h / 2 - 6) * std::sin(a)}, 6,
                    Rgb(0xFFFFFF));
    }
}

// The arrow is described pointing left. For the right one the frame is mirrored about the canvas,
// so the shape and its push are reversed together.
void Arrow(CCanvas& canvas, bool active, float t, bool right) {
    const float w = canvas.UnitsW(), h = canvas.UnitsH();
    SFrameXf mirror;
    mirror.flip = right;
    mirror.origin = {right ? w : 0, 0};
    CPen pen(canvas, mirror);
    pen.Rim(kInk, 2);
    // An active arrow slides 3 units to either side, which brings its tip, at 6, no closer than 3
    // to the border; an inactive one stays still.
    const float push = active ? 3 * std::sin(t * 2 * kPi) : 0;
    pen.Poly({{w - 6 + push, h / 2 + 30}, {6 + push, h / 2}, {w - 6 + push, h / 2 - 30}},
             active
                 ? SPaint::Linear(Rgb(0xFFE070), {0, h / 2 + 30}, Rgb(0xE07A10), {0, h / 2 - 30})
                 : SPaint::Linear(Rgb(0x8A94A8), {0, h / 2 + 30}, Rgb(0x4A5468), {0, h / 2 - 30}),
             3);
}

} // namespace

// Out-of-range numbers go to the nearest palette, so 12 gives the last one. Scene handles them
// differently and uses palette 0.
const SWorldPalette& WorldPalette(int world) {
    return kPalettes[std::clamp(world, 0, 9)];
}

// Takes one sample in the middle of each pixel, whatever the canvas size, so fine detail is not
// smoothed as it is in PaintLevelBackdrop.
void PaintLevelScene(const SLevelRec& level, CCanvas& canvas) {
    const float sx = 640.0f / canvas.W(), sy = 352.0f / canvas.H();
    for (int j = 0; j < canvas.H(); ++j)
        for (int i = 0; i < canvas.W(); ++i)
            canvas.Blend(i, j, Scene(level, {(i + 0.5f) * sx, (j + 0.5f) * sy}), 1);
}

void PaintLevelBackdrop(const SLevelRec& level, int tile, CCanvas& canvas) {
    // Column edges as the game draws them: 0, 213, 426, 640; rows 176 high.
    const int col = tile % 3, row = tile / 3;
    // The whole-number division has to happen before the cast: 640 / 3 gives 213 and 1280 / 3
    // gives 426, so the right edge of one tile equals the left edge of the next.
    const float x0 = static_cast<float>(col * 640 / 3),
                x1 = static_cast<float>((col + 1) * 640 / 3);
    // Tiles 0 to 2 form the upper half, which is y from 176 to 352 because y points up.
    const float y0 = row == 0 ? 176.0f : 0.0f, y1 = y0 + 176;
    for (int j = 0; j < canvas.H(); ++j)
        for (int i = 0; i < canvas.W(); ++i) {
            SColor sum{0, 0, 0, 0};
            // Averages four points at the quarter positions of the pixel, which smooths hard edges
            // such as rails and blades.
            for (int s = 0; s < 4; ++s) {
                const float fx = (i + 0.25f + 0.5f * (s % 2)) / canvas.W(),
                            fy = (j + 0.25f + 0.5f * (s / 2)) / canvas.H();
                const SColor c = Scene(level, {x0 + fx * (x1 - x0), y0 + fy * (y1 - y0)});
                sum.r += c.r / 4;
                sum.g += c.g / 4;
                sum.b += c.b / 4;
            }
            // The backdrop is opaque, so alpha is set outright and not averaged.
            sum.a = 1;
            canvas.Blend(i, j, sum, 1);
        }
}

bool PaintMenu(const std::string& folder, const std::string& what, CCanvas& canvas, int index,
               int count, const SArtContext& context) {
    const float t = count > 1 ? static_cast<float>(index) / count : 0;
    if (folder == "screen") {
        if (what != "end" && what != "lose" && what != "alllevels") return false;
        PictureScreen(canvas, what, index);
        return true;
    }
    if (what.rfind("btn_", 0) == 0) {
        // btn_<name>_<rest|pressed|lit>: a main menu button.
        const size_t last = what.rfind('_');
        const std::string name = what.substr(4, last - 4);
        auto text = ButtonTexts().find(name);
        if (text == ButtonTexts().end()) return false;
        const std::string state = what.substr(last + 1);
        Plate(canvas, text->second, state == "lit" ? 2 : (state == "pressed" ? 1 : 0), t);
        return true;
    }
    if (what.rfind("label_", 0) == 0) {
        // label_<name>_a or _i.
        const size_t last = what.rfind('_');
        const std::string name = what.substr(6, last - 6);
        const bool active = what.substr(last + 1) == "a";
        if (name.rfind("joy_", 0) == 0) return JoyChoice(canvas, name, active, t);
        auto text = ButtonTexts().find(name);
        if (text == ButtonTexts().end()) return false;
        Label(canvas, text->second, active, t);
        return true;
    }
    if (what == "logo")
        Logo(canvas, t);
    else if (what == "cursor")
        Cursor(canvas, t);
    else if (what == "arrow_a" || what == "arrow_i" || what == "arrowright_a" ||
             what == "arrowright_i")
        Arrow(canvas, what.back() == 'a', t, what.find("right") != std::string::npos);
    else if (what == "score_time")
        ScoreLabel(canvas, 11, "TIME", 84, "SCORE", 11);
    else if (what == "score_holes")
        ScoreLabel(canvas, 4, "HOLES", 77, "METERS", 9);
    else if (what.rfind("digit", 0) == 0) {
        const std::string d = what.substr(5);
        ResultsDigit(canvas, d == "colon" ? ":" : d);
    } else if (what.rfind("world", 0) == 0) {
        // world<N>_a / _i.
        const int world = std::stoi(what.substr(5, what.find('_') - 5));
        const bool open = what.back() == 'a';
        Thumbnail(canvas, nullptr, world,
                  std::to_string(world + 1) + ". " + kPalettes[std::clamp(world, 0, 9)].name, open);
    } else if (what.rfind("level_", 0) == 0) {
        // level_<file>_<a|i>: a picture of the level itself.
        const size_t last = what.rfind('_');
        const std::string file = what.substr(6, last - 6);
        auto found = context.levels.find(file + ".lvl");
        const SLevelRec* level = found == context.levels.end() ? nullptr : &found->second;
        const std::string caption = level && !level->strings[0].empty() ? level->strings[0] : file;
        Thumbnail(canvas, level, level ? level->world : 0, caption, what.substr(last + 1) == "a");
    } else
        return false;
    return true;
}
