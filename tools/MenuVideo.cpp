// The menu video: parallax meadow, Pimbo walking, a beetle after him, a hornet above; every layer
// loops.
#include "tools/MenuVideo.h"

#include "platform/VideoEncoder.h"
#include "tools/ArtPimbo.h"
#include "tools/ArtScenery.h"
#include "tools/ArtSprites.h"
#include "tools/Source.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kW = 320, kH = 240;
constexpr int kFrames =
    224; // 16 walk cycles of 14 frames, 28 of 8; about 10.5 s at the game's 21 frames a second
constexpr float kPeriod = 320; // every scrolling layer repeats after this many units
// Where the walkers go (left edges, and the hornet's lower edge, in video pixels from the lower
// left): under the logo's island and left of the Options button on the main menu, right of
// Joystick and under Define Keys on the options screen, and behind the lower row of pictures on
// the levels menu, so that no word of the three screens lies over them.
constexpr float kBeetleX = 118, kPimboX = 152, kHornetX = 112, kHornetY = 66;

struct SSprite {
    std::vector<CCanvas> frames;
    // Has to be the scale the canvases were created with, as Blit maps each canvas pixel to one
    // image pixel and would leave gaps if it enlarged them.
    float scale; // video units per sprite unit
};

// Each canvas gets units times scale pixels but keeps its coordinates in units, so painters need
// not know the scale: 32 x 64 units at scale 2 give 64 x 128 pixels.
SSprite Frames(int count, int unitsW, int unitsH, float scale,
               const std::function<void(CCanvas&, int)>& paint) {
    SSprite s;
    s.scale = scale;
    for (int i = 0; i < count; ++i) {
        s.frames.emplace_back(static_cast<int>(unitsW * scale), static_cast<int>(unitsH * scale),
                              static_cast<float>(unitsW), static_cast<float>(unitsH));
        paint(s.frames.back(), i);
    }
    return s;
}

// Draws a sprite with its row 0 at height y, clipping at the image edges.
void Blit(std::vector<SColor>& image, const CCanvas& sprite, float x, float y, float scale) {
    for (int j = 0; j < sprite.H(); ++j)
        for (int i = 0; i < sprite.W(); ++i) {
            const float* px = &sprite.Pixels()[(static_cast<size_t>(j) * sprite.W() + i) * 4];
            if (px[3] <= 0.001f) continue;
            const int X = static_cast<int>(x + i * (sprite.UnitsW() * scale / sprite.W())),
                      Y = static_cast<int>(y + j * (sprite.UnitsH() * scale / sprite.H()));
            if (X < 0 || Y < 0 || X >= kW || Y >= kH) continue;
            SColor& d = image[static_cast<size_t>(Y) * kW + X];
            // The sprite colour is added unscaled, which takes it as already multiplied by its
            // alpha; the background is weakened by 1 - alpha.
            d = {px[0] + d.r * (1 - px[3]), px[1] + d.g * (1 - px[3]), px[2] + d.b * (1 - px[3]),
                 1};
        }
}

} // namespace

int BuildMenuVideo(const std::string& path) {
    const SWorldPalette& pal = WorldPalette(0);
    const SSprite pimbo =
        Frames(14, 32, 64, 1, [](CCanvas& c, int i) { PaintPimbo("walk", c, i, 14); });
    const SSprite beetle =
        Frames(8, 32, 32, 1, [](CCanvas& c, int i) { PaintEnemy("beetle_walk", c, i, 8); });
    const SSprite hornet =
        Frames(8, 32, 32, 1, [](CCanvas& c, int i) { PaintEnemy("hornet_walk", c, i, 8); });
    // Flowers in proportion to walkers drawn at their size in the game.
    const SSprite flower =
        Frames(1, 32, 32, 0.75f, [](CCanvas& c, int) { PaintWorldSprite("flower", c, 0, 1); });
    const std::string tmp = path + ".part";
    CVideoEncoder encoder;
    if (!encoder.Open(tmp.c_str(), kW, kH, 20, 6)) throw CDataError(path + ": " + encoder.Error());
    std::vector<SColor> image(static_cast<size_t>(kW) * kH);
    std::vector<uint8_t> rgb(static_cast<size_t>(kW) * kH * 3);
    const float groundY = 52;
    for (int f = 0; f < kFrames; ++f) {
        const float loop = static_cast<float>(f) / kFrames;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float h = y / static_cast<float>(kH);
                SColor c = Mix(pal.skyBottom, pal.skyTop, h);
                const float uc = x + loop * kPeriod; // clouds: one period per loop
                const float cloud = Noise2(uc / 40, y / 22.0f, 3, 8) * 0.65f +
                                    Noise2(uc / 20, y / 11.0f, 4, 16) * 0.35f;
                c = Mix(c, Rgb(0xFFFFFF),
                        Clamp01((cloud - 0.58f) * 3) * 0.7f *
                            Smooth(130, 200, static_cast<float>(y)));
                // The far hills repeat every half period so that they can scroll at half the
                // near hills' pace and still loop.
                const float uf = x + loop * kPeriod / 2;
                if (y < 118 + 26 * Noise2(uf / 40, 0.5f, 8, 4))
                    c = Mix(pal.hillFar, pal.skyBottom, 0.35f);
                const float un = x + loop * kPeriod;
                if (y < 88 + 30 * Noise2(un / 64, 2.5f, 9, 5))
                    c = Mix(pal.hillNear, pal.hillFar, 0.2f * y / 100);
                // The ground keeps pace with Pimbo's soles at scale 1.
                const float ug = x + loop * kPeriod * 2;
                if (y < groundY) {
                    // Broad, soft clods: fine grain would flicker behind the Quit button and the
                    // words over the soil as it scrolls.
                    const float n = Noise2(ug / 16, y / 12.0f, 12, 20);
                    c = Mix(pal.soilDark, pal.soil, 0.45f + 0.35f * n);
                    const float blades =
                        7 + 3 * Noise2(ug / 4, 0.5f, 14, 80) + 2 * std::sin(ug * 2 * kPi / 8);
                    if (groundY - y < blades)
                        c = Mix(pal.grassDark, pal.grass,
                                0.6f + 0.4f * (y - groundY + blades) / blades);
                }
                image[static_cast<size_t>(y) * kW + x] = c;
            }
        for (int k = 0; k < 4; ++k) {
            const float fx = std::fmod(k * 80 - loop * kPeriod * 2 + 2 * kPeriod, kPeriod) - 20;
            Blit(image, flower.frames[0], fx, groundY - 4, flower.scale);
        }
        // Small sways only: a wider one would carry them into the words around them.
        Blit(image, beetle.frames[static_cast<size_t>(f % 8)],
             kBeetleX + 3 * std::sin(loop * 2 * kPi * 2), groundY - 3 - kEnemyFeet * beetle.scale,
             beetle.scale);
        Blit(image, hornet.frames[static_cast<size_t>(f % 8)],
             kHornetX + 4 * std::sin(loop * 2 * kPi), kHornetY + 3 * std::sin(loop * 2 * kPi * 3),
             hornet.scale);
        Blit(image, pimbo.frames[static_cast<size_t>(f % 14)], kPimboX,
             groundY - 4 - kPimboSoles * pimbo.scale, pimbo.scale);
        // Top row first, red-green-blue.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const SColor& c = image[static_cast<size_t>(kH - 1 - y) * kW + x];
                uint8_t* o = &rgb[(static_cast<size_t>(y) * kW + x) * 3];
                o[0] = static_cast<uint8_t>(std::lround(Clamp01(c.r) * 255));
                o[1] = static_cast<uint8_t>(std::lround(Clamp01(c.g) * 255));
                o[2] = static_cast<uint8_t>(std::lround(Clamp01(c.b) * 255));
            }
        if (!encoder.AddFrame(rgb.data())) throw CDataError(path + ": " + encoder.Error());
    }
    if (!encoder.Close()) throw CDataError(path + ": " + encoder.Error());
    if (std::rename(tmp.c_str(), path.c_str()) != 0) throw CDataError(path + ": cannot be written");
    return kFrames;
}
